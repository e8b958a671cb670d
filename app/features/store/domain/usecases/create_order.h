#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/store/domain/repositories/store_repository.h"

// The lines to order, in cart order.
struct CreateOrderParam {
  QList<CartItemModel> items;
};

// Checks the lines out into a new order; gives its id.
class CreateOrder : public UseCase<qint64, CreateOrderParam> {
 public:
  explicit CreateOrder(std::shared_ptr<StoreRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<qint64>> call(CreateOrderParam params) override {
    return repository_->createOrder(std::move(params.items));
  }

 private:
  std::shared_ptr<StoreRepository> repository_;
};
