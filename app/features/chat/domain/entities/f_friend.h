#pragma once

#include <QtGlobal>

#include "core/common/entities/user.h"

// One follower/following relation: `senderUser` follows `targetUser`.
struct FFriend {
  qint64 id = 0;
  qint64 senderUserId = 0;
  qint64 targetUserId = 0;
  User senderUser;
  User targetUser;

  bool operator==(const FFriend&) const = default;
};
