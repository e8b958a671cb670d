#pragma once

#include "core/json/json_reader.h"
#include "features/my_account/domain/entities/account_records.h"

// A downloads row: a missing `material` gives empty title and file; `created_at` must be an
// integer or null and is not kept.
struct MemberMaterialModel {
  static MemberMaterial fromJson(const Json& json);
};

// A blocked-users row: id, created_at and target_user are required, user_id is checked.
struct BlockedUserModel : BlockedUser {
  static BlockedUserModel fromJson(const Json& json);
};

// One list of the followers-and-following reply; `prev_page_url` is checked, not kept.
struct FriendsDataModel {
  static FriendsData fromJson(const Json& json);
};

// The reply's `data` with its `follower` and `following` lists.
struct ConnectionModel {
  static Connection fromJson(const Json& data);
};
