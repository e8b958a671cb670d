/*
 * Forwards the chosen name to the repository unchanged and returns its result as it comes.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The chosen user name.
struct SetUsernameParams {
  QString username;

  bool operator==(const SetUsernameParams&) const = default;
};

// Sets the member's user name.
class SetUsername : public UseCase<User, SetUsernameParams> {
 public:
  explicit SetUsername(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<User>> call(SetUsernameParams params) override {
    // After a success the repository implementation has also tried to replace the stored user; a
    // failed write does not alter the result.
    return repository_->setUsername(std::move(params.username));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
