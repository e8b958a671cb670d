/*
 * Reads the two follow counts, each falling back to 0 on its own.
 */
#include "core/common/model/friend_stat.h"

FriendStat FriendStat::fromJson(const Json& json) {
  FriendStat stat;
  stat.followerCount = json::orDefault<qint64>(json, "follower_count", 0);
  stat.followingCount = json::orDefault<qint64>(json, "following_count", 0);
  return stat;
}
