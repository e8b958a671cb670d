#pragma once

#include "core/json/json_reader.h"
#include "features/store/domain/entities/shop_item.h"

// A catalogue item of the service: "id" and "price" are required, texts fall back to the empty
// text and "item_qty" to 1.
struct ShopItemModel {
  static ShopItem fromJson(const Json& json);
};
