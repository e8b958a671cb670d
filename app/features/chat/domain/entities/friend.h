#pragma once

#include <QString>
#include <QtGlobal>

#include "core/common/entities/user.h"

// One entry of the member's conversation list: a member with whom messages were exchanged.
struct Friend {
  qint64 id = 0;
  // "read", another text (not read) or empty (still sending) for the latest message.
  QString status;
  // The latest message's text.
  QString message;
  // The conversation partner (the service's "friend" member).
  User friendUser;
  // Unix seconds; 0 shows no time.
  qint64 latestSentDate = 0;

  bool operator==(const Friend&) const = default;
};
