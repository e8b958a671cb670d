#pragma once

#include <memory>

#include "core/network/connection_checker.h"
#include "features/store/data/datasources/local_store_datasource.h"
#include "features/store/data/datasources/store_remote_data_source.h"
#include "features/store/domain/repositories/store_repository.h"

// The catalogue: online, fetched, kept as the offline copy and returned; offline, the copy (an
// empty copy is no failure). The order calls go straight to the service. Every ServerException
// becomes a Failure with its message.
class StoreRepositoryImpl : public StoreRepository {
 public:
  StoreRepositoryImpl(std::shared_ptr<ConnectionChecker> checker, std::shared_ptr<StoreRemoteDataSource> remote,
                      std::shared_ptr<LocalStoreDatasource> local);

  QCoro::Task<Result<QList<ShopItem>>> getStoreItems() override;
  QCoro::Task<Result<qint64>> createOrder(QList<CartItemModel> items) override;
  QCoro::Task<Result<OrderEntity>> getOrder(qint64 id) override;
  QCoro::Task<Result<bool>> verifyOrder(QString gateway, QString orderCode, QString transactionId) override;

 private:
  std::shared_ptr<ConnectionChecker> checker_;
  std::shared_ptr<StoreRemoteDataSource> remote_;
  std::shared_ptr<LocalStoreDatasource> local_;
};
