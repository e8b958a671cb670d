#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// The four sheet values of a new system user.
struct CreateSystemUserParams {
  QString firstName;
  QString lastName;
  QString username;
  QString password;
};

// Creates a system user; answers the new id.
class CreateSystemUser : public UseCase<qint64, CreateSystemUserParams> {
 public:
  explicit CreateSystemUser(std::shared_ptr<SystemUserRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<qint64>> call(CreateSystemUserParams params) override {
    return repository_->createSystemUser(std::move(params.firstName), std::move(params.lastName),
                                         std::move(params.username), std::move(params.password));
  }

 private:
  std::shared_ptr<SystemUserRepository> repository_;
};
