#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "features/store/domain/entities/cart_item_model.h"
#include "features/store/domain/entities/order_entity.h"
#include "features/store/domain/entities/shop_item.h"

class AuthUserDataLocalSource;

// The store's calls of the service; each raises ServerException (status 400) on failure.
class StoreRemoteDataSource {
 public:
  virtual ~StoreRemoteDataSource() = default;
  virtual QCoro::Task<QList<ShopItem>> getStoreData() = 0;
  virtual QCoro::Task<qint64> createOrder(QList<CartItemModel> items) = 0;
  virtual QCoro::Task<OrderEntity> getOrder(qint64 id) = 0;
  virtual QCoro::Task<bool> verifyOrder(QString gateway, QString orderCode, QString transactionId) = 0;
};

// The catalogue is public ("An unexpected error occurred " and the error otherwise); the order
// calls are the member's, judged by HTTP 200 ("Unexpected Error" otherwise). A verification
// also needs an envelope that does not refuse it.
class StoreRemoteDataSourceImpl : public StoreRemoteDataSource {
 public:
  // The session store whose token the order calls send (through the shared token source).
  explicit StoreRemoteDataSourceImpl(std::shared_ptr<AuthUserDataLocalSource> session = nullptr);

  QCoro::Task<QList<ShopItem>> getStoreData() override;
  QCoro::Task<qint64> createOrder(QList<CartItemModel> items) override;
  QCoro::Task<OrderEntity> getOrder(qint64 id) override;
  QCoro::Task<bool> verifyOrder(QString gateway, QString orderCode, QString transactionId) override;

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
};
