#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "features/store/domain/entities/shop_item.h"

// One order of the member with its main item and, for a multi-item order, every item.
struct OrderEntity {
  qint64 id = 0;
  QString itemType;
  QString orderCode;
  QString name;
  QString email;
  QString phone;
  double price = 0;
  QString paymentStatus;  // "paid" or "unpaid"
  QString orderStatus;
  QDateTime createdAt;  // local time
  ShopItem item;
  QList<ShopItem> items;
  QList<QString> payments;

  bool operator==(const OrderEntity&) const = default;
};
