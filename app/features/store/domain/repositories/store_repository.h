#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/error/failure.h"
#include "features/store/domain/entities/cart_item_model.h"
#include "features/store/domain/entities/order_entity.h"
#include "features/store/domain/entities/shop_item.h"

// The catalogue (fresh from the service, or the offline copy) and the member's orders.
class StoreRepository {
 public:
  virtual ~StoreRepository() = default;
  virtual QCoro::Task<Result<QList<ShopItem>>> getStoreItems() = 0;
  // The new order's id.
  virtual QCoro::Task<Result<qint64>> createOrder(QList<CartItemModel> items) = 0;
  virtual QCoro::Task<Result<OrderEntity>> getOrder(qint64 id) = 0;
  virtual QCoro::Task<Result<bool>> verifyOrder(QString gateway, QString orderCode, QString transactionId) = 0;
};
