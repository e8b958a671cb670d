/*
 * Builds the order addresses from the service base and encoded path segments.
 */
#include "features/store/data/store_apis.h"

#include "core/apis/service_address.h"

QUrl StoreApis::getOrder(qint64 id) {
  return ServiceAddress::api(QStringLiteral("/orders/multi/") + ServiceAddress::segment(id));
}

// The gateway is the last argument but comes first in the path. All three are texts, so a mix-up
// compiles and only gives a wrong address.
QUrl StoreApis::verifyOrder(const QString& orderCode, const QString& transactionId, const QString& gateway) {
  return ServiceAddress::api(QStringLiteral("/orders/") + ServiceAddress::segment(gateway) +
                                 QStringLiteral("/callback/") + ServiceAddress::segment(orderCode),
                             {{QStringLiteral("transaction_id"), transactionId}});
}
