/*
 * Passes a signed-in member's password change on to the auth repository and hands its task back
 * unchanged.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The old and the new password.
struct UpdatePasswordParams {
  QString password;  // the new password
  QString passwordConfirmation;
  QString oldPassword;

  bool operator==(const UpdatePasswordParams&) const = default;
};

// Changes the member's password.
class UpdatePassword : public UseCase<bool, UpdatePasswordParams> {
 public:
  explicit UpdatePassword(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(UpdatePasswordParams params) override {
    // The repository takes the old password first, although the struct lists it last. All three
    // are QString, so a swapped pair would still compile.
    return repository_->updatePassword(std::move(params.oldPassword), std::move(params.password),
                                       std::move(params.passwordConfirmation));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
