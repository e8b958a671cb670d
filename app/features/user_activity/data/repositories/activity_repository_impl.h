#pragma once

#include <memory>

#include "features/user_activity/data/datasources/remote_activity_datasource.h"
#include "features/user_activity/domain/repositories/activity_repository.h"

// Asks the service each time, without a connectivity test first: an unreachable service fails
// with "No internet connection" on its own.
class ActivityRepositoryImpl : public ActivityRepository {
 public:
  explicit ActivityRepositoryImpl(std::shared_ptr<RemoteActivityDatasource> remote);

  QCoro::Task<Result<ActivityList>> getActivities(qint64 userId, QString type) override;
  QCoro::Task<Result<ActivityStat>> getActivityStat(qint64 userId) override;

 private:
  std::shared_ptr<RemoteActivityDatasource> remote_;
};
