/*
 * Converts a profile's user record between the service's JSON and FullUserModel. Reading goes key
 * by key through shared helpers, so the first mistyped value ends the read with an exception and
 * no half-filled model is returned. The two directions are not mirror images: flags arrive as the
 * number 1 but leave as true, and the institution title is read but not written. Feeding the
 * output of toJson back into fromJson therefore turns a set flag into false and the institution
 * into "--".
 */
#include "core/common/profile/full_user_model.h"

// Keys shared with the nested member record come from member_keys, so that both readers use the
// same spelling; the others are literals that have to match those in toJson.
FullUserModel FullUserModel::fromJson(const Json& json) {
  using json::nullable;
  using json::orDefault;
  FullUserModel u;
  u.id = nullable<qint64>(json, member_keys::id);
  u.userId = nullable<qint64>(json, member_keys::userId);
  u.gender = nullable<QString>(json, member_keys::gender);
  u.dob = nullable<qint64>(json, member_keys::dob);
  u.institutionId = nullable<qint64>(json, member_keys::institutionId);
  u.dept = nullable<QString>(json, member_keys::dept);
  u.enableZrv = readProfileFlag(json, member_keys::enableZrv);
  // The three orDefault reads here give 0 or empty text for an absent key, where Member keeps none
  // for the same keys. A reader of this model can't tell an absent id from a sent 0.
  u.schoolingStatusId = orDefault<qint64>(json, member_keys::schoolingStatusId, 0);
  u.relationshipStatus = orDefault<QString>(json, member_keys::relationshipStatus, QString());
  u.relationshipInterestId = orDefault<qint64>(json, member_keys::relationshipInterestId, 0);
  u.aboutMe = nullable<QString>(json, member_keys::aboutMe);
  u.interest = nullable<QString>(json, member_keys::interest);
  u.hobbies = nullable<QString>(json, member_keys::hobbies);
  u.username = nullable<QString>(json, "username");
  u.email = nullable<QString>(json, "email");
  // Unlike the flags read with readProfileFlag, this one has to be a JSON boolean: the number 1
  // would fail the read, and an absent key stays none instead of becoming false.
  u.isAdmin = nullable<bool>(json, "is_admin");
  u.firstName = nullable<QString>(json, "first_name");
  u.lastName = nullable<QString>(json, "last_name");
  u.displayName = nullable<QString>(json, "display_name");
  u.slug = nullable<QString>(json, "slug");
  u.phone = nullable<QString>(json, "phone");
  u.phoneExt = nullable<QString>(json, "phone_ext");
  u.image = nullable<QString>(json, "image");
  u.earnings = nullable<qint64>(json, "earnings");
  u.smsUnits = nullable<qint64>(json, "sms_units");
  u.freeSmsUnits = nullable<qint64>(json, "free_sms_units");
  u.isScammer = readProfileFlag(json, "is_scammer");
  u.enabled = readProfileFlag(json, "enabled");
  u.source = nullable<QString>(json, "source");
  u.lastLoginAt = nullable<qint64>(json, "last_login_at");
  u.lastActivityAt = nullable<qint64>(json, "last_activity_at");
  u.createdAt = nullable<qint64>(json, "created_at");
  u.updatedAt = nullable<qint64>(json, "updated_at");
  u.verified = readProfileFlag(json, "verified");
  // Text, while the other times in this record are integers.
  u.emailVerifiedAt = nullable<QString>(json, "email_verified_at");
  u.termsConditions = readProfileFlag(json, "terms_conditions");
  // An empty object still yields a Member, with its optionals none and its flag false; only
  // without an object does the field stay none.
  if (const auto member = nullable<json::Object>(json, "member")) u.member = Member::fromJson(*member);
  u.dobDay = nullable<QString>(json, "dob_day");
  u.dobMonth = nullable<QString>(json, "dob_month");
  u.dobYear = nullable<QString>(json, "dob_year");
  u.imageUrl = nullable<QString>(json, "image_url");
  // An institution without a title reads like none at all.
  if (const auto institution = nullable<json::Object>(json, "institution")) {
    // {"title": "X"} gives "X" and {} gives "--"; with no institution object the field keeps its
    // initial "--".
    u.institution = orDefault<QString>(*institution, "title", QStringLiteral("--"));
  }
  return u;
}

// Absent optionals are written as null instead of being left out, so the set of keys is the same
// for every model.
Json FullUserModel::toJson() const {
  using profile_json::value;
  Json json = Json::object();
  json[member_keys::id] = value(id);
  json[member_keys::userId] = value(userId);
  json[member_keys::gender] = value(gender);
  json[member_keys::dob] = value(dob);
  json[member_keys::institutionId] = value(institutionId);
  json[member_keys::dept] = value(dept);
  json[member_keys::enableZrv] = enableZrv;
  // Not optional in this struct, so an id that was absent on reading goes out as 0, not null;
  // likewise the status below goes out as "".
  json[member_keys::schoolingStatusId] = schoolingStatusId;
  json[member_keys::relationshipStatus] = relationshipStatus.toStdString();
  json[member_keys::relationshipInterestId] = relationshipInterestId;
  json[member_keys::aboutMe] = value(aboutMe);
  json[member_keys::interest] = value(interest);
  json[member_keys::hobbies] = value(hobbies);
  json["username"] = value(username);
  json["email"] = value(email);
  json["is_admin"] = value(isAdmin);
  json["first_name"] = value(firstName);
  json["last_name"] = value(lastName);
  json["display_name"] = value(displayName);
  json["slug"] = value(slug);
  json["phone"] = value(phone);
  json["phone_ext"] = value(phoneExt);
  json["image"] = value(image);
  json["earnings"] = value(earnings);
  json["sms_units"] = value(smsUnits);
  json["free_sms_units"] = value(freeSmsUnits);
  json["is_scammer"] = isScammer;
  json["enabled"] = enabled;
  json["source"] = value(source);
  json["last_login_at"] = value(lastLoginAt);
  json["last_activity_at"] = value(lastActivityAt);
  json["created_at"] = value(createdAt);
  json["updated_at"] = value(updatedAt);
  json["verified"] = verified;
  json["email_verified_at"] = value(emailVerifiedAt);
  json["terms_conditions"] = termsConditions;
  // Both arms have to be Json for the conditional to compile, hence the explicit null.
  json["member"] = member ? member->toJson() : Json(nullptr);
  json["dob_day"] = value(dobDay);
  json["dob_month"] = value(dobMonth);
  json["dob_year"] = value(dobYear);
  json["image_url"] = value(imageUrl);
  return json;
}
