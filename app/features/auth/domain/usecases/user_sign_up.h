/*
 * Passes a new member's details on to the auth repository and hands back its task, whose value is
 * the created user.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The new member's details.
struct UserSignUpParams {
  QString firstName;
  QString lastName;
  QString email;
  QString password;

  bool operator==(const UserSignUpParams&) const = default;
};

// Registers a new member.
class UserSignUp : public UseCase<User, UserSignUpParams> {
 public:
  explicit UserSignUp(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<User>> call(UserSignUpParams params) override {
    // The e-mail goes first here, before the names, unlike the field order of the params. With
    // four QStrings the compiler can't catch a mix-up.
    return repository_->signUpWithEmail(std::move(params.email), std::move(params.firstName),
                                        std::move(params.lastName), std::move(params.password));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
