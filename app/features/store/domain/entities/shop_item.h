#pragma once

#include <QString>
#include <QtGlobal>

// A product of the store's catalogue. `itemId` is the service's id; `id` is the service's id too
// for an item read from a reply, and the local row id for an item read back from the offline copy.
struct ShopItem {
  qint64 id = 0;
  qint64 itemId = 0;
  QString title;
  QString slug;
  double price = 0;
  QString description;
  QString features;
  QString itemType;
  QString image;
  QString metadata;
  qint64 itemQty = 1;

  bool operator==(const ShopItem&) const = default;
};
