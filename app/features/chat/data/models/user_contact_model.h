#pragma once

#include "core/json/json_reader.h"
#include "features/chat/domain/entities/user_contact.h"

// A contact-list entry of the service with its reader.
struct UserContactModel : UserContact {
  // Null names and picture read as empty text; "display_name" is checked, not kept.
  static UserContactModel fromJson(const Json& json);
};
