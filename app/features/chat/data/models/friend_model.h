#pragma once

#include "core/json/json_reader.h"
#include "features/chat/domain/entities/friend.h"

// A conversation-list entry of the service with its reader.
struct FriendModel : Friend {
  // A null "id" reads as 0; the three member objects must be present and readable.
  static FriendModel fromJson(const Json& json);
};
