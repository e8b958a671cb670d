/*
 * Reads a block status leniently: an empty object means not blocked, by member 0.
 */
#include "core/common/model/block_status.h"

BlockStatus BlockStatus::fromJson(const Json& json) {
  BlockStatus status;
  status.isBlocked = json::orDefault<bool>(json, "is_blocked", false);
  status.blockedBy = json::orDefault<qint64>(json, "blocked_by", 0);
  return status;
}
