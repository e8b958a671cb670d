/*
 * Passes the request straight to the repository and returns its task unchanged; a failure arrives
 * as the Result's error, and nothing is cached here.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// The one system user marked active in the table.
class GetActiveSystemUser : public UseCase<SystemUserEntity, NoParam> {
 public:
  explicit GetActiveSystemUser(std::shared_ptr<SystemUserRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<SystemUserEntity>> call(NoParam) override { return repository_->getActiveUser(); }

 private:
  std::shared_ptr<SystemUserRepository> repository_;
};
