#include "features/store/data/models/cart_modal.h"

Json CartModal::toJson() const {
  Json lines = Json::array();
  for (const CartItemModel& line : items) lines.push_back(line.toJson());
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
    cart.items.push_back(std::move(line));
  }
  cart.count = json::required<qint64>(json, "count");
  cart.total = json::required<double>(json, "total");
  return cart;
}
