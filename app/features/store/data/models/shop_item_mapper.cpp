/*
 * Copies catalogue items to and from the rows of the offline table, where the service's id and the
 * row's own id are separate columns.
 */
#include "features/store/data/models/shop_item_mapper.h"

ShopItem ShopItemMapper::toShopItem(const ShopItemData& row) {
  ShopItem item;
  item.id = row.id;
  item.itemId = row.itemId;
  item.title = row.title;
  item.slug = row.slug;
  item.price = row.price;
  item.description = row.description;
  item.features = row.features;
  item.itemType = row.itemType;
  item.image = row.image;
  item.metadata = row.metadata;
  // A row with no availability counts as one unit, the same default a reply without "item_qty"
  // gets.
  item.itemQty = row.availability.value_or(1);
  return item;
}

// Takes `item.id` as the service's id, so the item must come from a reply. One read back through
// toShopItem has the row id there and the service's id in `itemId`.
ShopItemCompanion ShopItemMapper::toCompanion(const ShopItem& item) {
  return ShopItemCompanion{.itemId = item.id,
                           .title = item.title,
                           .slug = item.slug,
                           .image = item.image,
                           .price = item.price,
                           .features = item.features,
                           .itemType = item.itemType,
                           .description = item.description,
                           .metadata = item.metadata,
                           .availability = std::optional<qint64>(item.itemQty)};
}
