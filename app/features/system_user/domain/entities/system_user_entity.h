#pragma once

#include <QString>

// A local system user as the state holders, the pages and the exam log see it. `password` holds
// the stored verifier; nothing shows it.
struct SystemUserEntity {
  qint64 id = 0;
  QString firstName;
  QString lastName;
  QString username;
  QString password;
  bool isActive = false;

  bool operator==(const SystemUserEntity&) const = default;
};
