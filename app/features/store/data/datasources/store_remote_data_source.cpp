/*
 * Makes the store's service calls: reading the catalogue, creating an order, reading it back and
 * verifying its payment. Each method pairs a request with a policy that judges the reply and a
 * parser that picks the result out of it, then returns the task of remoteCall. The id from
 * createOrder is the kind getOrder takes.
 */
#include "features/store/data/datasources/store_remote_data_source.h"

#include <QLoggingCategory>
#include <utility>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/store/data/models/order_model.h"
#include "features/store/data/models/shop_item_model.h"
#include "features/store/data/store_apis.h"

// Traces of the payment verification; off unless QT_LOGGING_RULES turns them on.
Q_LOGGING_CATEGORY(lcStoreOrders, "kelvora.store.orders", QtInfoMsg)

namespace {

// Returns a new policy each time, so a caller can tighten its own without changing the other order
// calls.
CallPolicy orderPolicy() {
  return CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::unexpectedError());
}

}  // namespace

StoreRemoteDataSourceImpl::StoreRemoteDataSourceImpl(std::shared_ptr<AuthUserDataLocalSource> session)
    : session_(std::move(session)) {}

QCoro::Task<QList<ShopItem>> StoreRemoteDataSourceImpl::getStoreData() {
  // Public: guests get the same catalogue as members.
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/shop/store-data")));
  CallPolicy policy = CallPolicy::publicCall();
  policy.httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::anUnexpectedErrorOccurred(true));
  auto parse = [](const RemoteReply& reply) {
    QList<ShopItem> items;
    for (const Json& item : json::required<json::Array>(reply.data(), "items"))
      items.push_back(ShopItemModel::fromJson(item));
    return items;
  };
  return remoteCall(std::move(request), std::move(policy), std::move(parse));
}

QCoro::Task<qint64> StoreRemoteDataSourceImpl::createOrder(QList<CartItemModel> items) {
  // Starts as an explicit array, so an empty cart is sent as [] and not as null, which a default
  // Json would give.
  Json lines = Json::array();
  for (const CartItemModel& line : items) lines.push_back(line.toJson());
  HttpRequest request = HttpRequest::post(ServiceAddress::api(QStringLiteral("/shop/checkout")));
  // The lines travel as JSON text inside one form field, not as a JSON body: two lines become
  // items=[{...},{...}].
  request.body = QList<FormField>{{QStringLiteral("items"), QString::fromStdString(lines.dump())}};
  auto parse = [](const RemoteReply& reply) { return json::required<qint64>(reply.data(), "order_id"); };
  return remoteCall(std::move(request), orderPolicy(), std::move(parse));
}

QCoro::Task<OrderEntity> StoreRemoteDataSourceImpl::getOrder(qint64 id) {
  HttpRequest request = HttpRequest::get(StoreApis::getOrder(id));
  auto parse = [](const RemoteReply& reply) {
    return OrderModel::fromJson(json::required<json::Object>(reply.data(), "order"));
  };
  return remoteCall(std::move(request), orderPolicy(), std::move(parse));
}

QCoro::Task<bool> StoreRemoteDataSourceImpl::verifyOrder(QString gateway, QString orderCode, QString transactionId) {
  // The argument order differs from this method's own, with the gateway last here and first there.
  // All three are QString, so a swap would still compile.
  const QUrl url = StoreApis::verifyOrder(orderCode, transactionId, gateway);
  // The address without its query: the transaction id stays out of the log.
  qCDebug(lcStoreOrders) << "verifying a payment at" << url.adjusted(QUrl::RemoveQuery).toString();
  HttpRequest request = HttpRequest::post(url);
  request.body = QList<FormField>{{QStringLiteral("receipt_data"), transactionId}};
  // A refusal in the envelope ("status" 0) is a failed verification, never a paid order.
  CallPolicy policy = orderPolicy();
  // Applies to this call alone; createOrder and getOrder do not check the envelope.
  policy.envelope();
  // The body is not read: reaching the parser already means the policy accepted the reply. The
  // result is therefore never false, and a caller learns of a refusal from the exception.
  auto parse = [](const RemoteReply&) { return true; };
  return remoteCall(std::move(request), std::move(policy), std::move(parse));
}
