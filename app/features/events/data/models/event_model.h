#pragma once

#include "core/json/json_reader.h"
#include "features/events/domain/entities/event.h"

// An event row: "id" is required; title, slug and event_date fall back to the empty text;
// "news_ref" is a news post or none. created_at, description and end_date are checked, not kept.
struct EventModel {
  static Event fromJson(const Json& json);
};

// A reminder row: id and event are kept; user_id, reminder_date and status must be integers.
struct ReminderModel {
  static Reminder fromJson(const Json& json);
};
