#pragma once

#include "core/data/datasources/tables/shop_item_table.h"
#include "features/store/domain/entities/shop_item.h"

// Between a catalogue item and its row in the offline copy.
struct ShopItemMapper {
  // Field by field: `id` is the row id, `itemId` the service id, `itemQty` the availability.
  static ShopItem toShopItem(const ShopItemData& row);
  // A new row (no id: SQLite gives the next one) with `item_id` = the item's `id`.
  static ShopItemCompanion toCompanion(const ShopItem& item);
};
