#pragma once

#include <QtGlobal>

#include "core/json/json_reader.h"

// The member's unread notifications by kind; the total is their sum.
struct NotificationCount {
  qint64 inboxCount = 0;
  qint64 commentCount = 0;
  qint64 friendCount = 0;

  qint64 total() const { return inboxCount + commentCount + friendCount; }

  bool operator==(const NotificationCount&) const = default;
};

// The counts as the service sends them, with the total kept from reading time.
struct NotificationCountModel : NotificationCount {
  qint64 totalCount = 0;

  qint64 total() const { return totalCount; }

  static NotificationCountModel fromJson(const Json& json);

  bool operator==(const NotificationCountModel&) const = default;
};
