#pragma once

#include <QString>

#include "core/data/datasources/tables/system_users_table.h"
#include "core/json/json_reader.h"
#include "features/system_user/domain/entities/system_user_entity.h"

// A system user with its stored forms: built from a `system_users` row, and a JSON form that
// leaves the verifier out.
struct SystemUserModel : SystemUserEntity {
  SystemUserModel() = default;
  explicit SystemUserModel(SystemUserEntity user) : SystemUserEntity(std::move(user)) {}

  // Field for field from a `system_users` row.
  static SystemUserModel fromJson(const SystemUser& row);
  // id, firstName, lastName, username and isActive; the verifier is left out on purpose.
  Json toJson() const;

  bool operator==(const SystemUserModel&) const = default;
};
