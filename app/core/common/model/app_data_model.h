#pragma once

#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// One entry of the service's ordered app-data list; readers address entries by position.
struct AppData {
  // The client kind that sign-up and the contact form send as "source".
  static inline const QString source = QStringLiteral("desktop");

  qint64 id = 0;
  QString value;
  QString fieldType;

  bool operator==(const AppData&) const = default;
};

// An app-data entry as the service and the local store write it.
struct AppDataModel : AppData {
  static AppDataModel fromJson(const Json& json);
  Json toJson() const;
};
