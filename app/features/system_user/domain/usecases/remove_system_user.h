#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// The row to remove.
struct RemoveSystemUserParams {
  qint64 id = 0;
};

// Removes a system user; answers whether a row was deleted.
class RemoveSystemUser : public UseCase<bool, RemoveSystemUserParams> {
 public:
  explicit RemoveSystemUser(std::shared_ptr<SystemUserRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(RemoveSystemUserParams params) override { return repository_->removeUser(params.id); }

 private:
  std::shared_ptr<SystemUserRepository> repository_;
};
