#pragma once

#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// An advert of the promotion slider; `link` is a web address or a route name.
struct AdsModel {
  qint64 id = 0;
  QString title;
  QString slug;
  // Image file name on the service's storage.
  QString filename;
  QString link;

  static AdsModel fromJson(const Json& json);
  // What the advert cache stores; fromJson reads it back unchanged.
  Json toJson() const;

  bool operator==(const AdsModel&) const = default;
};
