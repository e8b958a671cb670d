#pragma once

#include <QString>

#include "core/data/datasources/tables/system_users_table.h"
#include "core/json/json_reader.h"

// A local system user as the state holders, the pages and the exam pages see it.
// `password` holds the stored verifier; no text or JSON form of the model carries it.
struct SystemUserModel {
  qint64 id = 0;
  QString firstName;
  QString lastName;
  QString username;
  QString password;
  bool isActive = false;

  // Field for field from a `system_users` row.
  static SystemUserModel fromJson(const SystemUser& row);
  // id, firstName, lastName, username and isActive; the verifier is left out on purpose.
  Json toJson() const;

  bool operator==(const SystemUserModel&) const = default;
};
