#pragma once

#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/common/app_data/app_data_repository.h"
#include "core/usecase/usecase.h"

// Whose profile to load (`id`) and, when a member is signed in, who is looking (`userId`).
struct UserProfileParams {
  qint64 id = 0;
  std::optional<qint64> userId;

  bool operator==(const UserProfileParams&) const = default;
};

// One member's profile bundle, as the repository gives it.
class UserProfileUsecase : public UseCase<Profile, UserProfileParams> {
 public:
  explicit UserProfileUsecase(std::shared_ptr<AppDataRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<Profile>> call(UserProfileParams params) override {
    return repository_->getProfile(params.id, params.userId);
  }

 private:
  std::shared_ptr<AppDataRepository> repository_;
};
