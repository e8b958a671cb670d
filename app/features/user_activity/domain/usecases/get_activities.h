/*
 * Turns a member id and a kind into one repository request and passes the result on unchanged,
 * whether it is the list or a failure with its text.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/user_activity/domain/repositories/activity_repository.h"

// Whose activity, and which kind of it.
struct GetActivitiesParams {
  qint64 userId = 0;
  QString type;
  bool operator==(const GetActivitiesParams&) const = default;
};

// Loads one kind of a member's activity.
class GetActivities : public UseCase<ActivityList, GetActivitiesParams> {
 public:
  explicit GetActivities(std::shared_ptr<ActivityRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<ActivityList>> call(GetActivitiesParams params) override {
    return repository_->getActivities(params.userId, params.type);
  }

 private:
  // Shared, so the repository lives at least as long as this use case.
  std::shared_ptr<ActivityRepository> repository_;
};
