/*
 * Hands the completed profile form to the repository in one piece, without checking or changing a
 * field.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/usecases/set_personal_profile_params.h"

// Saves the member's personal profile.
class SetPersonalProfile : public UseCase<User, SetPersonalProfileParams> {
 public:
  explicit SetPersonalProfile(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<User>> call(SetPersonalProfileParams params) override {
    // On success the repository implementation replaces the stored user with the one returned.
    return repository_->setPersonalProfile(std::move(params));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
