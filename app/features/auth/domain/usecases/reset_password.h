#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The new password.
struct ResetPasswordParams {
  QString password;
  QString passwordConfirmation;
  QString token;  // what the recovery's code check returned

  bool operator==(const ResetPasswordParams&) const = default;
};

// Sets a new password at the end of the recovery.
class ResetPassword : public UseCase<bool, ResetPasswordParams> {
 public:
  explicit ResetPassword(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(ResetPasswordParams params) override {
    return repository_->resetPassword(std::move(params.password), std::move(params.passwordConfirmation),
                                      std::move(params.token));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
