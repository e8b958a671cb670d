#pragma once

#include <QtGlobal>
#include <optional>

#include "core/json/json_reader.h"

// The member's notification subscriptions, as the notification settings page shows them.
struct UserNotificationSub {
  bool smsSub = false;
  bool emailSub = false;
  // Seconds since 1970-01-01 UTC; none while the service has no end date.
  std::optional<qint64> smsSubEndDate;
  bool smsSubEnabled = false;

  static UserNotificationSub fromJson(const Json& json);
  // The four keys in reading order; a missing end date is written as null.
  Json toJson() const;
  // Stands in until the service's answer arrives.
  static UserNotificationSub empty();

  bool operator==(const UserNotificationSub&) const = default;
};
