/*
 * Reads the three unread counts and stores their sum.
 */
#include "core/common/model/notification_count_model.h"

NotificationCountModel NotificationCountModel::fromJson(const Json& json) {
  NotificationCountModel model;
  model.commentCount = json::orDefault<qint64>(json, "comment_notification_count", 0);
  model.inboxCount = json::orDefault<qint64>(json, "inbox_notification_count", 0);
  model.friendCount = json::orDefault<qint64>(json, "friend_notification_count", 0);
  // Must follow the three reads. The qualified call matters: plain total() would return
  // totalCount, still 0 here.
  model.totalCount = model.NotificationCount::total();
  return model;
}
