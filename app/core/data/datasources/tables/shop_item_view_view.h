#pragma once

#include "core/data/datasources/tables/table_info.h"

#include "core/data/datasources/tables/shop_item_table.h"

#define SHOP_ITEM_VIEW_COLUMNS(X) X(title, "title", "title", text, false, ())

// The row of shop_item_view: one store item's title.
KELVORA_ROW_RECORD(ShopItemViewData, SHOP_ITEM_VIEW_COLUMNS)

// The view listing the title of every cached store item.
class ShopItemViewView : public ViewInfo<ShopItemViewView, ShopItemViewData> {
 public:
  static constexpr const char* sqlName = "shop_item_view";
  static constexpr const char* createSql =
      "CREATE VIEW IF NOT EXISTS \"shop_item_view\" (\"title\") AS SELECT \"t0\".\"title\" AS \"title\" FROM "
      "\"shop_item\" \"t0\"";

  const GeneratedColumn& title() const { return columns()[0]; }
  // The view's source: shop_item under the alias "t0".
  ShopItemTable shopItems() const { return ShopItemTable(QStringLiteral("t0")); }
};
