/*
 * Reads a blog notification and its nested post, turning the creation time from seconds into a
 * local date-time. Several keys are read only to be checked: their values are dropped, but a wrong
 * type there still fails the whole record.
 */
#include "core/common/model/blog_notification_modal.h"

#include <limits>

namespace {

// Seconds since 1970 as a local date-time; values the date-time range cannot hold fail.
QDateTime localTimeOfSeconds(qint64 seconds) {
  // The largest count of seconds whose milliseconds fit in a qint64, 9223372036854775. The test
  // must come before the multiplication, because signed overflow is undefined behaviour.
  constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000;
  if (seconds > limit || seconds < -limit) throw JsonError("'created_at': outside the date-time range");
  // 1700000000 seconds become 1700000000000 ms; the instant stays the same and only its display
  // follows the machine's time zone.
  QDateTime time = QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
  if (!time.isValid()) throw JsonError("'created_at': outside the date-time range");
  return time;
}

}  // namespace

BlogNotificationModal BlogNotificationModal::fromJson(const Json& json) {
  BlogNotificationModal notification;
  notification.id = json::required<qint64>(json, "id");
  notification.blogId = json::required<qint64>(json, "blog_id");
  notification.message = json::required<QString>(json, "message");
  (void)json::required<QString>(json, "message_type");
  (void)json::required<QString>(json, "sender_name");
  notification.emailSubject = json::required<QString>(json, "email_subject");
  (void)json::required<qint64>(json, "status");
  (void)json::required<qint64>(json, "created_by");
  notification.createdAt = localTimeOfSeconds(json::required<qint64>(json, "created_at"));

  const Json& blog = json::required<json::Object>(json, "blog");
  notification.blog.id = json::required<qint64>(blog, "id");
  notification.blog.title = json::required<QString>(blog, "title");
  notification.blog.commentsCount = json::required<qint64>(blog, "comments_count");
  (void)json::nullable<qint64>(blog, "achieved_comments_at");
  return notification;
}
