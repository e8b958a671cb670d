/*
 * Carries a stored user row into the model, password field included, and writes the model out as a
 * JSON object without that field.
 */
#include "features/system_user/data/models/system_user_model.h"

SystemUserModel SystemUserModel::fromJson(const SystemUser& row) {
  return SystemUserModel(SystemUserEntity{.id = row.id,
                                          .firstName = row.firstName,
                                          .lastName = row.lastName,
                                          .username = row.username,
                                          .password = row.password,
                                          .isActive = row.isActive});
}

Json SystemUserModel::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  // toStdString encodes as UTF-8, the encoding the JSON text needs for names outside ASCII.
  json["firstName"] = firstName.toStdString();
  json["lastName"] = lastName.toStdString();
  json["username"] = username.toStdString();
  json["isActive"] = isActive;
  return json;
}
