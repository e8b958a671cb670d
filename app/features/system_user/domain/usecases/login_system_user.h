#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// The values of the sign-in sheet.
struct LoginSystemUserParams {
  QString username;
  QString password;
};

// Signs a system user in; answers the user as read before the sign-in.
class LoginSystemUser : public UseCase<SystemUserEntity, LoginSystemUserParams> {
 public:
  explicit LoginSystemUser(std::shared_ptr<SystemUserRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<SystemUserEntity>> call(LoginSystemUserParams params) override {
    return repository_->loginUser(std::move(params.username), std::move(params.password));
  }

 private:
  std::shared_ptr<SystemUserRepository> repository_;
};
