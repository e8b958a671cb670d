#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/store/domain/repositories/store_repository.h"

// The whole catalogue: fresh while online (and then kept offline), else the offline copy.
class GetStoreData : public UseCase<QList<ShopItem>, NoParam> {
 public:
  explicit GetStoreData(std::shared_ptr<StoreRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<ShopItem>>> call(NoParam) override { return repository_->getStoreItems(); }

 private:
  std::shared_ptr<StoreRepository> repository_;
};
