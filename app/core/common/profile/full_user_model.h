#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/common/profile/member.h"
#include "core/json/json_reader.h"

// The member record of a profile bundle, read as the service sends it: a present value of
// another JSON type fails the whole read (JsonError). Flags are true only for the number 1.
struct FullUserModel {
  std::optional<qint64> id;
  std::optional<qint64> userId;
  std::optional<QString> gender;
  std::optional<qint64> dob;
  std::optional<qint64> institutionId;
  std::optional<QString> dept;
  bool enableZrv = false;
  qint64 schoolingStatusId = 0;
  QString relationshipStatus;
  qint64 relationshipInterestId = 0;
  std::optional<QString> aboutMe;
  std::optional<QString> interest;
  std::optional<QString> hobbies;
  std::optional<QString> username;
  std::optional<QString> email;
  std::optional<bool> isAdmin;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> displayName;
  std::optional<QString> slug;
  std::optional<QString> phone;
  std::optional<QString> phoneExt;
  std::optional<QString> image;
  std::optional<qint64> earnings;
  std::optional<qint64> smsUnits;
  std::optional<qint64> freeSmsUnits;
  bool isScammer = false;
  bool enabled = false;
  std::optional<QString> source;
  std::optional<qint64> lastLoginAt;
  std::optional<qint64> lastActivityAt;
  std::optional<qint64> createdAt;
  std::optional<qint64> updatedAt;
  bool verified = false;
  std::optional<QString> emailVerifiedAt;
  bool termsConditions = false;
  std::optional<Member> member;
  std::optional<QString> dobDay;
  std::optional<QString> dobMonth;
  std::optional<QString> dobYear;
  std::optional<QString> imageUrl;
  // The title of the member's institution; "--" when the reply names none.
  QString institution = QStringLiteral("--");

  static FullUserModel fromJson(const Json& json);
  // Every key but "institution"; flags as true/false, "member" as its own JSON or null.
  Json toJson() const;

  bool operator==(const FullUserModel&) const = default;
};
