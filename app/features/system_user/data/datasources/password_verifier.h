#pragma once

#include <QString>
#include <cstddef>

// The work factor of a new password hash: libsodium's interactive limits in the application,
// the smallest allowed ones where tests create many users.
struct PasswordCost {
  unsigned long long opsLimit;
  std::size_t memLimit;

  static PasswordCost interactive();
  static PasswordCost minimal();
};

// Argon2id password hashes in libsodium's self-describing text form. The calls are slow by
// design: run them off the UI thread.
class PasswordVerifier {
 public:
  // A fresh salted hash of `password`; throws std::runtime_error when libsodium cannot make one.
  static QString hash(const QString& password, PasswordCost cost);
  // Whether `stored` is a hash text rather than a password kept as typed by an older file.
  static bool isHashForm(const QString& stored);
  // Checks `password` against a stored hash or, for an older row, a stored plain password
  // (compared in constant time).
  static bool matches(const QString& stored, const QString& password);
};
