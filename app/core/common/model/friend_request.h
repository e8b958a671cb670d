#pragma once

#include <QtGlobal>

#include "core/common/entities/user.h"
#include "core/json/json_reader.h"

// A pending friend request: its id and the member who sent it.
struct FriendRequest {
  qint64 id = 0;
  // Read with the reply, so that a sender of the wrong shape fails the fetch, not a row.
  User sender;

  static FriendRequest fromJson(const Json& json);

  bool operator==(const FriendRequest&) const = default;
};
