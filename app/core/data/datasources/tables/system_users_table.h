#pragma once

#include "core/data/datasources/tables/table_info.h"

// The local system users who share this installation: SystemUsersTable, SystemUser, SystemUsersCompanion.
// The password column holds a hash (an older file may hold a plain password), so the text forms
// and validation messages show it as "<redacted>".
#define SYSTEM_USERS_COLUMNS(X)                                      \
  X(id, "id", "id", integer, false, (.autoIncrement = true))         \
  X(firstName, "firstName", "first_name", text, false, ())           \
  X(lastName, "lastName", "last_name", text, false, ())              \
  X(username, "username", "username", text, false, ())               \
  X(password, "password", "password", text, false, (.secret = true)) \
  X(isActive, "isActive", "is_active", boolean, false, ())

KELVORA_TABLE(SystemUsersTable, SystemUser, SystemUsersCompanion, "system_users", "id", SYSTEM_USERS_COLUMNS, )
