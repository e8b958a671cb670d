#pragma once

#include <QtGlobal>

#include "core/json/json_reader.h"

// Extra data of an event page: its comment count.
struct EventDetails {
  qint64 commentCount = 0;

  static EventDetails fromJson(const Json& json);

  bool operator==(const EventDetails&) const = default;
};
