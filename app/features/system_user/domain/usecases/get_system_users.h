/*
 * Hands the repository's task for the full list back unchanged, so order and failures are the
 * repository's; each call asks it again.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// Every system user in the store's order.
class GetSystemUsers : public UseCase<std::vector<SystemUserEntity>, NoParam> {
 public:
  explicit GetSystemUsers(std::shared_ptr<SystemUserRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<std::vector<SystemUserEntity>>> call(NoParam) override { return repository_->getUsers(); }

 private:
  std::shared_ptr<SystemUserRepository> repository_;
};
