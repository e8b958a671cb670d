#pragma once

#include "core/json/json_reader.h"
#include "features/store/domain/entities/order_entity.h"

// An order row: every key is required and typed (only "payments" may be missing or null);
// "created_at" is in Unix seconds.
struct OrderModel {
  static OrderEntity fromJson(const Json& json);
};
