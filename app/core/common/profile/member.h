#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>

#include "core/json/json_reader.h"

// The profile's flags: true only when the value is the number 1; anything else, absence and
// the JSON value true included, reads as false.
bool readProfileFlag(const Json& object, std::string_view key);

// The JSON keys that a member record and a profile's user record share.
namespace member_keys {
inline constexpr const char* id = "id";
inline constexpr const char* userId = "user_id";
inline constexpr const char* gender = "gender";
inline constexpr const char* dob = "dob";
inline constexpr const char* institutionId = "institution_id";
inline constexpr const char* dept = "dept";
inline constexpr const char* enableZrv = "enable_zrv";
inline constexpr const char* schoolingStatusId = "schooling_status_id";
inline constexpr const char* relationshipStatus = "relationship_status";
inline constexpr const char* relationshipInterestId = "relationship_interest_id";
inline constexpr const char* aboutMe = "about_me";
inline constexpr const char* interest = "interest";
inline constexpr const char* hobbies = "hobbies";
}  // namespace member_keys

// The member details inside a profile's member record. No defaults: an absent key gives none,
// the flag false; a present value of another type fails with JsonError.
struct Member {
  std::optional<qint64> id;
  std::optional<qint64> userId;
  std::optional<QString> gender;
  std::optional<qint64> dob;
  std::optional<qint64> institutionId;
  std::optional<QString> dept;
  bool enableZrv = false;
  std::optional<qint64> schoolingStatusId;
  std::optional<QString> relationshipStatus;
  std::optional<qint64> relationshipInterestId;
  std::optional<QString> aboutMe;
  std::optional<QString> interest;
  std::optional<QString> hobbies;

  static Member fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const Member&) const = default;
};

namespace profile_json {
// A held value back to JSON: none as null.
Json value(const std::optional<qint64>& v);
Json value(const std::optional<QString>& v);
Json value(const std::optional<bool>& v);
}  // namespace profile_json
