#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// The values of the edit sheet and the edited row.
struct UpdateSystemUserParams {
  QString firstName;
  QString lastName;
  QString username;
  qint64 id = 0;
};

// Renames a system user; answers the updated user.
class UpdateSystemUser : public UseCase<SystemUserEntity, UpdateSystemUserParams> {
 public:
  explicit UpdateSystemUser(std::shared_ptr<SystemUserRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<SystemUserEntity>> call(UpdateSystemUserParams params) override {
    return repository_->updateUser(params.id, std::move(params.firstName), std::move(params.lastName),
                                   std::move(params.username));
  }

 private:
  std::shared_ptr<SystemUserRepository> repository_;
};
