#pragma once

#include "core/json/json_reader.h"
#include "features/groups/domain/entities/group.h"

// Reads a group row; the service's flags and owner keys are checked where their type matters and
// not kept. `is_member` must be a JSON boolean (null: not a member).
struct GroupModel {
  static Group fromJson(const Json& json);
};

// Reads a member row {id, user, share_contact, status}; a null `user` gives id 0 and empty texts.
struct GroupMemberModel {
  static GroupMember fromJson(const Json& json);
};

// Reads a gallery row {filename, comment_id}.
struct GroupImageModel {
  static GroupImage fromJson(const Json& json);
};

// Reads the details reply's `data` object.
struct GroupDataModel {
  static GroupData fromJson(const Json& data);
};

// Reads the list reply's `data` object.
struct GroupFeaturedModel {
  static GroupFeatured fromJson(const Json& data);
};
