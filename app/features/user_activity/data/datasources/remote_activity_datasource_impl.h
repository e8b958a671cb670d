#pragma once

#include <memory>

#include "features/user_activity/data/datasources/remote_activity_datasource.h"

class AuthUserDataLocalSource;

// Calls the service with the member's token (the word "null" without one): only HTTP 200
// succeeds, the envelope's status is never read, and one unreadable entry fails the whole list.
class RemoteActivityDatasourceImpl : public RemoteActivityDatasource {
 public:
  explicit RemoteActivityDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session);

  QCoro::Task<ActivityList> getActivities(qint64 userId, QString type) override;
  QCoro::Task<ActivityStat> getActivityStat(qint64 userId) override;

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
};
