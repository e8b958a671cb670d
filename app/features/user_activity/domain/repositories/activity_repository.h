#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>

#include "core/error/failure.h"
#include "features/user_activity/domain/entities/activity_item.h"

// A member's activity as results: a failure carries the text to show.
class ActivityRepository {
 public:
  virtual ~ActivityRepository() = default;

  virtual QCoro::Task<Result<ActivityList>> getActivities(qint64 userId, QString type) = 0;
  virtual QCoro::Task<Result<ActivityStat>> getActivityStat(qint64 userId) = 0;
};
