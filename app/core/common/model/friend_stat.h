#pragma once

#include <QtGlobal>

#include "core/json/json_reader.h"

// The signed-in member's follower and following counts.
struct FriendStat {
  qint64 followerCount = 0;
  qint64 followingCount = 0;

  static FriendStat fromJson(const Json& json);

  bool operator==(const FriendStat&) const = default;
};
