#include "core/common/profile/member.h"

bool readProfileFlag(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value && value->is_number() && value->get<double>() == 1.0;
}

Member Member::fromJson(const Json& json) {
  Member m;
  m.id = json::nullable<qint64>(json, "id");
  m.userId = json::nullable<qint64>(json, "user_id");
  m.gender = json::nullable<QString>(json, "gender");
  m.dob = json::nullable<qint64>(json, "dob");
  m.institutionId = json::nullable<qint64>(json, "institution_id");
  m.dept = json::nullable<QString>(json, "dept");
  m.enableZrv = readProfileFlag(json, "enable_zrv");
  m.schoolingStatusId = json::nullable<qint64>(json, "schooling_status_id");
  m.relationshipStatus = json::nullable<QString>(json, "relationship_status");
  m.relationshipInterestId = json::nullable<qint64>(json, "relationship_interest_id");
  m.aboutMe = json::nullable<QString>(json, "about_me");
  m.interest = json::nullable<QString>(json, "interest");
  m.hobbies = json::nullable<QString>(json, "hobbies");
  return m;
}

Json Member::toJson() const {
  using profile_json::value;
  Json json = Json::object();
  json["id"] = value(id);
  json["user_id"] = value(userId);
  json["gender"] = value(gender);
  json["dob"] = value(dob);
  json["institution_id"] = value(institutionId);
  json["dept"] = value(dept);
  json["enable_zrv"] = enableZrv;
  json["schooling_status_id"] = value(schoolingStatusId);
  json["relationship_status"] = value(relationshipStatus);
  json["relationship_interest_id"] = value(relationshipInterestId);
  json["about_me"] = value(aboutMe);
  json["interest"] = value(interest);
  json["hobbies"] = value(hobbies);
  return json;
}

namespace profile_json {
Json value(const std::optional<qint64>& v) { return v ? Json(*v) : Json(nullptr); }
Json value(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json value(const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); }
}  // namespace profile_json
