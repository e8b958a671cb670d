#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// One cart line: one unit of one product (a catalogue item or a study material). `type` is the
// product's kind word in every line put into the cart; a one-line order made from an id alone
// carries "shop" or "materials" there and an empty `typeAsset`.
struct CartItemModel {
  qint64 id = 0;
  QString title;
  QString typeAsset;
  QString type;
  double price = 0;
  // The orders checked out with this line, oldest first: the line goes once one of them is paid.
  // Kept with the saved cart only; lines saved before it was kept have none.
  QList<qint64> orders;

  // The sent form, and the saved one but for `orders`: `id`, `type` ("materials" or "shop"),
  // `typeAsset` (the line's `type`), `title`, `price` with a fraction, in that order.
  Json toJson() const;
  // Missing keys give 0, empty texts and 0.0; other keys ("imageUrl") are ignored.
  static CartItemModel fromJson(const Json& json);
};
