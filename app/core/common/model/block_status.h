#pragma once

#include <QtGlobal>

#include "core/json/json_reader.h"

// Whether a block stands between the signed-in member and another member, and who set it.
struct BlockStatus {
  bool isBlocked = false;
  // The member who blocked; 0 when nobody did.
  qint64 blockedBy = 0;

  static BlockStatus fromJson(const Json& json);

  bool operator==(const BlockStatus&) const = default;
};
