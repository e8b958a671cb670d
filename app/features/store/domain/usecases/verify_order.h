#pragma once

#include <QString>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/store/domain/repositories/store_repository.h"

// A payment the card gateway completed: the order's code, the gateway's transaction id and the
// gateway's name as the service's verification address expects it ("flutterwave").
struct VerifyOrderParam {
  QString orderId;
  QString transactionId;
  QString gateway;

  bool operator==(const VerifyOrderParam&) const = default;
};

class VerifyOrder : public UseCase<bool, VerifyOrderParam> {
 public:
  explicit VerifyOrder(std::shared_ptr<StoreRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(VerifyOrderParam params) override {
    return repository_->verifyOrder(std::move(params.gateway), std::move(params.orderId),
                                    std::move(params.transactionId));
  }

 private:
  std::shared_ptr<StoreRepository> repository_;
};
