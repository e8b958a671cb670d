#pragma once

#include "core/common/entities/user.h"
#include "core/json/json_reader.h"

// The user record with its JSON reader and writer; it adds no fields.
struct UserModel : User {
  // Reads a service or stored user object: missing or null keys give their defaults, "id"
  // stands in for a missing "user_id", a value of the wrong type fails with JsonError.
  static UserModel fromJson(const Json& json);

  // Twelve keys in a fixed order; none is written as null and the e-mail code token is left out.
  Json toJson() const;
};
