#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "features/news/domain/entities/news.h"

// An event of the service; its picture and long description are those of its news post.
struct Event {
  qint64 id = 0;
  QString title;
  QString slug;
  QString eventDate;  // as the service sends it
  std::optional<News> newsRef;

  bool operator==(const Event&) const = default;
};

// A reminder the member asked the service for.
struct Reminder {
  qint64 id = 0;
  Event event;
  qint64 reminderDate = 0;  // the day the member chose, in seconds since the epoch

  bool operator==(const Reminder&) const = default;
};
