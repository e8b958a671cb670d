#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The new address.
struct UpdateEmailParams {
  QString email;

  bool operator==(const UpdateEmailParams&) const = default;
};

// Changes the member's e-mail address; the value is the new verification token.
class UpdateEmail : public UseCase<QString, UpdateEmailParams> {
 public:
  explicit UpdateEmail(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(UpdateEmailParams params) override {
    return repository_->updateEmail(std::move(params.email));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
