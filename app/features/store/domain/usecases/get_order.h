#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/store/domain/repositories/store_repository.h"

struct GetOrderParam {
  qint64 id = 0;

  bool operator==(const GetOrderParam&) const = default;
};

// One order with its items and the payment methods the service takes for it.
class GetOrder : public UseCase<OrderEntity, GetOrderParam> {
 public:
  explicit GetOrder(std::shared_ptr<StoreRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<OrderEntity>> call(GetOrderParam params) override { return repository_->getOrder(params.id); }

 private:
  std::shared_ptr<StoreRepository> repository_;
};
