/*
 * Caches store items under a local id that SQLite numbers, apart from itemId, which is an ordinary
 * required column. Price is REAL and read as a double; features and metadata are plain text to
 * this layer.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// The offline copy of the store's catalogue: ShopItemTable, ShopItemData, ShopItemCompanion.
#define SHOP_ITEM_COLUMNS(X)                                    \
  X(id, "id", "id", integer, false, (.autoIncrement = true))    \
  X(itemId, "itemId", "item_id", integer, false, ())            \
  X(title, "title", "title", text, false, ())                   \
  X(slug, "slug", "slug", text, false, ())                      \
  X(image, "image", "image", text, false, ())                   \
  X(price, "price", "price", real, false, ())                   \
  X(features, "features", "features", text, false, ())          \
  X(itemType, "itemType", "item_type", text, false, ())         \
  X(description, "description", "description", text, false, ()) \
  X(metadata, "metadata", "metadata", text, false, ())          \
  X(availability, "availability", "availability", integer, true, ())

// Only id and availability may be left out of an insert. Replacing on a key conflict compares id,
// not itemId.
KELVORA_TABLE(ShopItemTable, ShopItemData, ShopItemCompanion, "shop_item", "id", SHOP_ITEM_COLUMNS, )
