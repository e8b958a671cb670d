#pragma once

#include <QString>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// Sends the e-mail code again; the value is the new verification token.
class ResendCode : public UseCase<QString, NoParam> {
 public:
  explicit ResendCode(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(NoParam) override { return repository_->resendCode(); }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
