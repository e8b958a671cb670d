#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>

#include "features/user_activity/domain/entities/activity_item.h"

// A member's public activity on the service; every operation raises ServerException (status 400)
// on any failure.
class RemoteActivityDatasource {
 public:
  virtual ~RemoteActivityDatasource() = default;

  // One kind of entry ("comment", "blog_new_post", "faq_new_post", "cbt_exam_completed",
  // "classified_new_post"), in the service's order.
  virtual QCoro::Task<ActivityList> getActivities(qint64 userId, QString type) = 0;
  virtual QCoro::Task<ActivityStat> getActivityStat(qint64 userId) = 0;
};
