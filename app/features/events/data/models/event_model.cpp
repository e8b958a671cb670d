/*
 * Turns JSON rows into event and reminder entities, field by field. A reminder's nested event goes
 * through the same reader as a listed event, so both follow the same defaults, and an event's news
 * post is left to the news model.
 */
#include "features/events/data/models/event_model.h"

#include "features/news/data/models/news_model.h"

Event EventModel::fromJson(const Json& json) {
  Event event;
  event.id = json::required<qint64>(json, "id");
  event.title = json::orDefault<QString>(json, "title", QString());
  event.slug = json::orDefault<QString>(json, "slug", QString());
  event.eventDate = json::orDefault<QString>(json, "event_date", QString());
  json::nullable<qint64>(json, "created_at");
  json::nullable<QString>(json, "description");
  json::nullable<QString>(json, "end_date");
  // Without a post newsRef stays unset, which the event page tests before it builds a title and
  // body.
  if (auto news = json::nullable<json::Object>(json, "news_ref")) event.newsRef = NewsModel::fromJson(*news);
  return event;
}

Reminder ReminderModel::fromJson(const Json& json) {
  Reminder reminder;
  reminder.id = json::required<qint64>(json, "id");
  json::required<qint64>(json, "user_id");
  reminder.reminderDate = json::required<qint64>(json, "reminder_date");
  json::required<qint64>(json, "status");
  reminder.event = EventModel::fromJson(json::required<json::Object>(json, "event"));
  return reminder;
}
