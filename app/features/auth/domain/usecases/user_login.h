#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// Who signs in.
struct UserLoginParams {
  QString username;  // a user name or an e-mail address
  QString password;

  bool operator==(const UserLoginParams&) const = default;
};

// Signs a member in.
class UserLogin : public UseCase<User, UserLoginParams> {
 public:
  explicit UserLogin(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<User>> call(UserLoginParams params) override {
    return repository_->loginUpWithUsernamePassword(std::move(params.username), std::move(params.password));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
