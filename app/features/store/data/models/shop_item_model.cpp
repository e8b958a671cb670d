/*
 * Reads one catalogue item from a reply, for the shop list as well as for the items inside an
 * order.
 */
#include "features/store/data/models/shop_item_model.h"

ShopItem ShopItemModel::fromJson(const Json& json) {
  ShopItem item;
  item.id = json::required<qint64>(json, "id");
  // In a reply both ids are the service's; they part once the item has been through the offline
  // table, where `id` becomes the row id.
  item.itemId = item.id;
  item.title = json::orDefault<QString>(json, "title", QString());
  item.price = json::required<double>(json, "price");
  item.features = json::orDefault<QString>(json, "features", QString());
  item.itemType = json::orDefault<QString>(json, "item_type", QString());
  item.description = json::orDefault<QString>(json, "description", QString());
  item.metadata = json::orDefault<QString>(json, "metadata", QString());
  item.image = json::orDefault<QString>(json, "image", QString());
  item.slug = json::orDefault<QString>(json, "slug", QString());
  // The default covers a missing quantity; a 0 that the service sends stays 0.
  item.itemQty = json::orDefault<qint64>(json, "item_qty", qint64{1});
  return item;
}
