/*
 * Forwards each request to the remote data source through passThrough, which delivers the outcome
 * as a Result; nothing is cached or reshaped on the way.
 */
#include "features/user_activity/data/repositories/activity_repository_impl.h"

#include "core/network/repository_forms.h"

ActivityRepositoryImpl::ActivityRepositoryImpl(std::shared_ptr<RemoteActivityDatasource> remote)
    : remote_(std::move(remote)) {}

// The calls hold the data source themselves, so they outlive a dropped repository.
QCoro::Task<Result<ActivityList>> ActivityRepositoryImpl::getActivities(qint64 userId, QString type) {
  // The captured type is const inside the lambda, so the call receives a copy and the capture
  // stays intact.
  return passThrough(
      [remote = remote_, userId, type = std::move(type)] { return remote->getActivities(userId, type); });
}

QCoro::Task<Result<ActivityStat>> ActivityRepositoryImpl::getActivityStat(qint64 userId) {
  return passThrough([remote = remote_, userId] { return remote->getActivityStat(userId); });
}
