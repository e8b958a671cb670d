#pragma once

#include <QList>
#include <QtGlobal>

#include "features/store/domain/entities/cart_item_model.h"

// The saved cart: its lines in cart order, their count and their total.
struct CartModal {
  QList<CartItemModel> items;
  qint64 count = 0;
  double total = 0;

  // {"items": [...], "count": n, "total": t}, in that order.
  Json toJson() const;
  // All three keys are required. A line whose `typeAsset` is not empty takes it back as its
  // `type`: the saved form keeps only "shop" or "materials" there. A line's "orders", a list of
  // order ids, may be absent (none); what in it is no integer is left out.
  static CartModal fromJson(const Json& json);
};
