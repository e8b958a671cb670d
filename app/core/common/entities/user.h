#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The member as the service describes them. Texts that may be none come back empty when read
// from the service or the session store; `userId`, `emailVerifiedAt` and `strategy` stay none.
struct User {
  QString firstName;
  QString lastName;
  std::optional<QString> displayName;
  // Empty until the member has chosen one.
  std::optional<QString> username;
  QString email;
  std::optional<qint64> userId;
  // The picture's file name in the service's member storage; empty when there is none.
  QString image;
  // The bearer token of the member's session.
  QString token;
  // The token that the e-mail code check sends with the code; only a user fresh from the service has it.
  std::optional<QString> otpToken;
  std::optional<QString> phone;
  // The international dialling code, such as "234".
  std::optional<QString> phoneExt;
  // None while the e-mail address is not verified.
  std::optional<QString> emailVerifiedAt;
  // Kept and written back, never interpreted.
  std::optional<QString> strategy;

  bool operator==(const User&) const = default;
};
