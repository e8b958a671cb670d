/*
 * Reads a member from JSON and writes the form that can be stored. The two are not exact mirrors:
 * a text that was none is written as null but read back as empty, and the e-mail code token is not
 * written, so it comes back empty.
 */
#include "core/common/model/user_model.h"

namespace {

// The texts that may be none: a missing or null key reads as the empty text.
std::optional<QString> textOrEmpty(const Json& json, std::string_view key) {
  return json::orDefault<QString>(json, key, QString());
}

// Both branches name Json because the two sides of ?: need a common type.
Json nullable(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

}  // namespace

UserModel UserModel::fromJson(const Json& json) {
  UserModel user;
  user.firstName = json::orDefault<QString>(json, "first_name", QString());
  user.lastName = json::orDefault<QString>(json, "last_name", QString());
  user.displayName = textOrEmpty(json, "display_name");
  user.username = textOrEmpty(json, "username");
  user.email = json::orDefault<QString>(json, "email", QString());
  user.userId = json::nullable<qint64>(json, "user_id");
  // "user_id" wins when both are present; {"user_id": null, "id": 7} gives 7. toJson writes the
  // result under "user_id" only.
  if (!user.userId) user.userId = json::nullable<qint64>(json, "id");
  user.image = json::orDefault<QString>(json, "image", QString());
  user.token = json::orDefault<QString>(json, "token", QString());
  user.otpToken = textOrEmpty(json, "otp_token");
  user.phone = textOrEmpty(json, "phone");
  user.phoneExt = textOrEmpty(json, "phone_ext");
  // Not read through textOrEmpty: an empty text would still count as a value, and none is what
  // marks an unverified address.
  user.emailVerifiedAt = json::nullable<QString>(json, "email_verified_at");
  user.strategy = json::nullable<QString>(json, "strategy");
  return user;
}

Json UserModel::toJson() const {
  Json json = Json::object();
  json["username"] = nullable(username);
  json["email"] = email.toStdString();
  json["first_name"] = firstName.toStdString();
  json["last_name"] = lastName.toStdString();
  json["display_name"] = nullable(displayName);
  json["image"] = image.toStdString();
  json["user_id"] = userId ? Json(*userId) : Json(nullptr);
  json["token"] = token.toStdString();
  json["phone"] = nullable(phone);
  json["phone_ext"] = nullable(phoneExt);
  json["email_verified_at"] = nullable(emailVerifiedAt);
  json["strategy"] = nullable(strategy);
  return json;
}
