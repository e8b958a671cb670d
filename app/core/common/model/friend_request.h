#pragma once

#include <QtGlobal>

#include "core/json/json_reader.h"

// A pending friend request: its id and the member who sent it.
struct FriendRequest {
  qint64 id = 0;
  // The sender's member object as the service sent it; the session's user record reads it
  // (UserModel::fromJson) once that record exists in the app.
  Json sender;

  static FriendRequest fromJson(const Json& json);

  bool operator==(const FriendRequest&) const = default;
};
