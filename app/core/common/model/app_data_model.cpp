/*
 * Converts an app-data entry to and from JSON; reading insists on the id but lets the two texts
 * default to empty.
 */
#include "core/common/model/app_data_model.h"

AppDataModel AppDataModel::fromJson(const Json& json) {
  AppDataModel entry;
  entry.id = json::required<qint64>(json, "id");
  entry.value = json::orDefault<QString>(json, "value", QString());
  entry.fieldType = json::orDefault<QString>(json, "field_type", QString());
  return entry;
}

Json AppDataModel::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["value"] = value.toStdString();
  json["field_type"] = fieldType.toStdString();
  return json;
}
