#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// Whose password to recover.
struct ResetPasswordRequestParams {
  QString email;

  bool operator==(const ResetPasswordRequestParams&) const = default;
};

// Asks for a recovery code by e-mail; the value is the token of the code step.
class ResetPasswordRequest : public UseCase<QString, ResetPasswordRequestParams> {
 public:
  explicit ResetPasswordRequest(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(ResetPasswordRequestParams params) override {
    return repository_->resetPasswordRequest(std::move(params.email));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
