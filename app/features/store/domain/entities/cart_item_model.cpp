/*
 * Converts a cart line to and from JSON, leaving `orders` out in both directions.
 */
#include "features/store/domain/entities/cart_item_model.h"

Json CartItemModel::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  // Two words are possible here: "materials" stays as it is and any other kind, even an empty one,
  // becomes "shop". The line's exact word goes into "typeAsset".
  json["type"] = type == QLatin1String("materials") ? "materials" : "shop";
  json["typeAsset"] = type.toStdString();
  json["title"] = title.toStdString();
  json["price"] = price;
  return json;
}

// No key is required, so an object without a usable id gives a line with id 0 and not an error.
CartItemModel CartItemModel::fromJson(const Json& json) {
  CartItemModel line;
  line.id = json::orDefault<qint64>(json, "id", qint64{0});
  line.title = json::orDefault<QString>(json, "title", QString());
  line.typeAsset = json::orDefault<QString>(json, "typeAsset", QString());
  line.type = json::orDefault<QString>(json, "type", QString());
  line.price = json::orDefault<double>(json, "price", 0.0);
  return line;
}
