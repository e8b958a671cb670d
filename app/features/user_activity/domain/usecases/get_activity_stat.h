/*
 * Asks the repository for the counters of the member named in the params and hands the result back
 * untouched, failure text included.
 */
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/user_activity/domain/repositories/activity_repository.h"

struct GetActivityStatParams {
  qint64 userId = 0;
  bool operator==(const GetActivityStatParams&) const = default;
};

// Loads a member's activity counters.
class GetActivityStat : public UseCase<ActivityStat, GetActivityStatParams> {
 public:
  explicit GetActivityStat(std::shared_ptr<ActivityRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<ActivityStat>> call(GetActivityStatParams params) override {
    return repository_->getActivityStat(params.userId);
  }

 private:
  // Shared ownership keeps the repository alive while this use case exists.
  std::shared_ptr<ActivityRepository> repository_;
};
