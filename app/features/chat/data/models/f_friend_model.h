#pragma once

#include "core/json/json_reader.h"
#include "features/chat/domain/entities/f_friend.h"

// A follower/following row of the service with its reader (the member account's connections).
struct FFriendModel : FFriend {
  // A null "id" reads as 0; "status" is checked, not kept.
  static FFriendModel fromJson(const Json& json);
};
