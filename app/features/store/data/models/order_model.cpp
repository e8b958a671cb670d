/*
 * Reads one order of the service into an OrderEntity. Both the main item and the entries of
 * "items" go through ShopItemModel, so they follow the same defaults. Payment methods are reduced
 * to text, and some keys are read for their type alone and then dropped. The first required key
 * that is missing or mistyped fails the whole order.
 */
#include "features/store/data/models/order_model.h"

#include "features/store/data/models/shop_item_model.h"

namespace {

// A payment method's value in its text form.
QString paymentText(const Json& value) {
  // Text is taken without its quotes, since dump() would keep them: "card" gives card, while the
  // number 3 gives 3 and an object its JSON text.
  if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
  return QString::fromStdString(value.dump());
}

}  // namespace

OrderEntity OrderModel::fromJson(const Json& json) {
  OrderEntity order;
  for (const Json& entry : json::required<json::Array>(json, "items")) {
    if (!entry.is_object()) json::fail("items", "object", &entry);
    order.items.push_back(ShopItemModel::fromJson(entry));
  }
  if (auto payments = json::nullable<json::Array>(json, "payments")) {
    for (const Json& method : *payments) order.payments.push_back(paymentText(method));
  }
  order.id = json::required<qint64>(json, "id");
  order.itemType = json::required<QString>(json, "item_type");
  // The result is dropped on purpose: the read only checks that the key is there as an integer, as
  // with "user_id" and "created_by" below.
  json::required<qint64>(json, "item_id");
  order.orderCode = json::required<QString>(json, "order_code");
  json::required<qint64>(json, "user_id");
  order.name = json::required<QString>(json, "name");
  order.email = json::required<QString>(json, "email");
  order.phone = json::required<QString>(json, "phone");
  order.price = json::required<double>(json, "price");
  order.paymentStatus = json::required<QString>(json, "payment_status");
  order.orderStatus = json::required<QString>(json, "order_status");
  // Qt counts in milliseconds, so 1700000000 seconds become 1700000000000; the QDateTime is in
  // local time.
  order.createdAt = QDateTime::fromMSecsSinceEpoch(json::required<qint64>(json, "created_at") * 1000);
  json::required<qint64>(json, "created_by");
  order.item = ShopItemModel::fromJson(json::required<json::Object>(json, "item"));
  return order;
}
