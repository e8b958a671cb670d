#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

// Addresses under the service base that several callers share. Pieces from data are
// percent-encoded, so a slug cannot leave its path segment.
struct Apis {
  static QUrl getPage(const QString& slug);
  static QUrl sendScreenshot(const QString& orderId);
  static QUrl deleteMessage(qint64 id);
  static QUrl reportQuestion(qint64 id);
  static QUrl verifyOtp(const QString& code);
  static QUrl deleteGroup(qint64 id);
  static QUrl deleteOrder(qint64 id);
  static QUrl getEvent(const QString& slug);
  static QUrl getPost(qint64 id);
  static QUrl getEvents(qint64 limit, qint64 offset);
};
