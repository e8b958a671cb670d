/*
 * Reads the three version texts, all of them required, and writes them back as a JSON object or as
 * text.
 */
#include "core/common/model/app_version.h"

AppVersion AppVersion::fromJson(const Json& json) {
  AppVersion version;
  version.android = json::required<QString>(json, "android");
  version.ios = json::required<QString>(json, "ios");
  version.windows = json::required<QString>(json, "windows");
  return version;
}

Json AppVersion::toMap() const {
  Json json = Json::object();
  json["android"] = android.toStdString();
  json["ios"] = ios.toStdString();
  json["windows"] = windows.toStdString();
  return json;
}

// dump() without an indent puts the whole object on one line.
QString AppVersion::toJson() const { return QString::fromStdString(toMap().dump()); }
