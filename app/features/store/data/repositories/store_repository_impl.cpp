/*
 * Serves the shop catalogue and the member's orders. The catalogue call picks its source by
 * connectivity and refreshes the offline copy on the way, while the order calls skip both the test
 * and the copy. Failures of the service reach the caller as a Failure value, but other exceptions
 * pass through the catalogue call, so its caller must be ready for them.
 */
#include "features/store/data/repositories/store_repository_impl.h"

#include <optional>
#include <utility>

#include "core/network/repository_forms.h"

StoreRepositoryImpl::StoreRepositoryImpl(std::shared_ptr<ConnectionChecker> checker,
                                         std::shared_ptr<StoreRemoteDataSource> remote,
                                         std::shared_ptr<LocalStoreDatasource> local)
    : checker_(std::move(checker)), remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<Result<QList<ShopItem>>> StoreRepositoryImpl::getStoreItems() {
  // Copies, so that the call outlives a repository dropped while it waits.
  const std::shared_ptr<ConnectionChecker> checker = checker_;
  const std::shared_ptr<StoreRemoteDataSource> remote = remote_;
  const std::shared_ptr<LocalStoreDatasource> local = local_;
  // Stands outside the try block, so an exception from the test itself is not turned into a
  // Failure.
  const bool connected = co_await checker->isConnected();
  std::optional<Failure> failure;
  try {
    if (!connected) {
      QList<ShopItem> copy = co_await local->getItems();
      co_return copy;
    }
    QList<ShopItem> fresh = co_await remote->getStoreData();
    // Saved before it is returned: if the save throws, the caller gets no list even though the
    // fetch worked. `fresh` is not moved, since it is still needed for the return.
    co_await local->saveItems(fresh);
    co_return fresh;
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  }
  // Reached only through the catch, as both paths in the try block return; `failure` is therefore
  // set.
  co_return std::unexpected(std::move(*failure));
}

QCoro::Task<Result<qint64>> StoreRepositoryImpl::createOrder(QList<CartItemModel> items) {
  return passThroughTask(remote_->createOrder(std::move(items)));
}

QCoro::Task<Result<OrderEntity>> StoreRepositoryImpl::getOrder(qint64 id) {
  return passThroughTask(remote_->getOrder(id));
}

QCoro::Task<Result<bool>> StoreRepositoryImpl::verifyOrder(QString gateway, QString orderCode, QString transactionId) {
  return passThroughTask(remote_->verifyOrder(std::move(gateway), std::move(orderCode), std::move(transactionId)));
}
