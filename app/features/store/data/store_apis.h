#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

// The addresses of the member's orders under the service base.
struct StoreApis {
  // base + "/orders/multi/" + the id.
  static QUrl getOrder(qint64 id);
  // base + "/orders/<gateway>/callback/<order code>?transaction_id=<transaction id>"; the two
  // segments are percent-encoded, so a code with "/" or "?" stays one segment.
  static QUrl verifyOrder(const QString& orderCode, const QString& transactionId, const QString& gateway);
};
