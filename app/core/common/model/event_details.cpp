/*
 * Reads an event's comment count, 0 when absent; "html" is checked and dropped.
 */
#include "core/common/model/event_details.h"

EventDetails EventDetails::fromJson(const Json& json) {
  EventDetails details;
  details.commentCount = json::orDefault<qint64>(json, "comment_count", 0);
  (void)json::orDefault<QString>(json, "html", QString());
  return details;
}
