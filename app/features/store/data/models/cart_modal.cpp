#include "features/store/data/models/cart_modal.h"

Json CartModal::toJson() const {
  Json lines = Json::array();
  for (const CartItemModel& line : items) {
    Json saved = line.toJson();
    // Only where there is one: the sent form stays as it is, and a cart without checkouts is
    // saved as before.
    if (!line.orders.isEmpty()) {
      Json orders = Json::array();
      for (const qint64 order : line.orders) orders.push_back(order);
      saved["orders"] = std::move(orders);
    }
    lines.push_back(std::move(saved));
  }
  Json json = Json::object();
  json["items"] = std::move(lines);
  json["count"] = count;
  json["total"] = total;
  return json;
}

CartModal CartModal::fromJson(const Json& json) {
  CartModal cart;
  for (const Json& entry : json::required<json::Array>(json, "items")) {
    if (!entry.is_object()) json::fail("items", "object", &entry);
    CartItemModel line = CartItemModel::fromJson(entry);
    // Without this a "whats_app_group" line would come back as "shop" and be checked out as one.
    if (!line.typeAsset.isEmpty()) line.type = line.typeAsset;
    // A line saved before the orders were kept has none, and keeps none from a list it cannot
    // read: such a line stays until the student removes it.
    if (const auto found = entry.find("orders"); found != entry.end() && found->is_array())
      for (const Json& order : *found)
        if (order.is_number_integer()) line.orders.push_back(order.get<qint64>());
    cart.items.push_back(std::move(line));
  }
  cart.count = json::required<qint64>(json, "count");
  cart.total = json::required<double>(json, "total");
  return cart;
}
