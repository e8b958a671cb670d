#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// The user whose password is asked for and the password typed.
struct CheckSystemUserPasswordParams {
  qint64 id = 0;
  QString password;
};

// Checks a system user's password without signing anyone in or out; answers the user.
class CheckSystemUserPassword : public UseCase<SystemUserEntity, CheckSystemUserPasswordParams> {
 public:
  explicit CheckSystemUserPassword(std::shared_ptr<SystemUserRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Result<SystemUserEntity>> call(CheckSystemUserPasswordParams params) override {
    return repository_->checkPassword(params.id, std::move(params.password));
  }

 private:
  std::shared_ptr<SystemUserRepository> repository_;
};
