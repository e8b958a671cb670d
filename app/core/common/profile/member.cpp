/*
 * Reads and writes the member details, and holds the helpers that the larger user record shares:
 * the flag reader and the conversions of optionals to JSON. An absent value stays none on reading
 * and becomes null on writing, so absence survives the trip. The flag is the exception, being read
 * from a number and written as a boolean.
 */
#include "core/common/profile/member.h"

// Does not throw on a mistyped value, unlike the nullable reads. Comparing as double accepts both
// 1 and 1.0; 0, 2, "1" and true give false.
bool readProfileFlag(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  // The type test has to come before get, which throws on a value that is no number.
  return value && value->is_number() && value->get<double>() == 1.0;
}

Member Member::fromJson(const Json& json) {
  Member m;
  m.id = json::nullable<qint64>(json, member_keys::id);
  m.userId = json::nullable<qint64>(json, member_keys::userId);
  m.gender = json::nullable<QString>(json, member_keys::gender);
  m.dob = json::nullable<qint64>(json, member_keys::dob);
  m.institutionId = json::nullable<qint64>(json, member_keys::institutionId);
  m.dept = json::nullable<QString>(json, member_keys::dept);
  m.enableZrv = readProfileFlag(json, member_keys::enableZrv);
  // Stays none when absent, where the user record falls back to 0.
  m.schoolingStatusId = json::nullable<qint64>(json, member_keys::schoolingStatusId);
  m.relationshipStatus = json::nullable<QString>(json, member_keys::relationshipStatus);
  m.relationshipInterestId = json::nullable<qint64>(json, member_keys::relationshipInterestId);
  m.aboutMe = json::nullable<QString>(json, member_keys::aboutMe);
  m.interest = json::nullable<QString>(json, member_keys::interest);
  m.hobbies = json::nullable<QString>(json, member_keys::hobbies);
  return m;
}

Json Member::toJson() const {
  using profile_json::value;
  Json json = Json::object();
  json[member_keys::id] = value(id);
  json[member_keys::userId] = value(userId);
  json[member_keys::gender] = value(gender);
  json[member_keys::dob] = value(dob);
  json[member_keys::institutionId] = value(institutionId);
  json[member_keys::dept] = value(dept);
  json[member_keys::enableZrv] = enableZrv;
  json[member_keys::schoolingStatusId] = value(schoolingStatusId);
  json[member_keys::relationshipStatus] = value(relationshipStatus);
  json[member_keys::relationshipInterestId] = value(relationshipInterestId);
  json[member_keys::aboutMe] = value(aboutMe);
  json[member_keys::interest] = value(interest);
  json[member_keys::hobbies] = value(hobbies);
  return json;
}

namespace profile_json {
Json value(const std::optional<qint64>& v) { return v ? Json(*v) : Json(nullptr); }
// JSON text is held as UTF-8, which is what toStdString produces.
Json value(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json value(const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); }
}  // namespace profile_json
