#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/common/entities/user.h"
#include "features/chat/domain/entities/f_friend.h"

// A study material the member downloaded.
struct MemberMaterial {
  qint64 id = 0;
  QString title;
  QString file;
  bool operator==(const MemberMaterial&) const = default;
};

// A member the signed-in member blocked: `id` is the block record's, `targetUser` the member.
struct BlockedUser {
  qint64 id = 0;
  qint64 createdAt = 0;  // Unix seconds
  User targetUser;
  bool operator==(const BlockedUser&) const = default;
};

// One page state of the followers or the following list.
struct FriendsData {
  qint64 total = 0;
  qint64 currentPage = 1;
  std::optional<QString> nextPageUrl;
  QList<FFriend> data;
  bool operator==(const FriendsData&) const = default;
};

// One reply of the followers-and-following call.
struct Connection {
  FriendsData follower;
  FriendsData following;
  bool operator==(const Connection&) const = default;
};
