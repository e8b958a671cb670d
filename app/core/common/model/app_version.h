#pragma once

#include <QString>

#include "core/json/json_reader.h"

// The published version of each edition of the app.
struct AppVersion {
  QString android;
  QString ios;
  QString windows;

  static AppVersion fromJson(const Json& json);
  // {"android", "ios", "windows"} in that order.
  Json toMap() const;
  // The JSON text of toMap.
  QString toJson() const;

  bool operator==(const AppVersion&) const = default;
};
