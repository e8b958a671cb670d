#pragma once

#include <QString>

#include "core/json/json_reader.h"

// One quick link as the member arranges them; stored as {"id", "label", "order", "isSelected"}.
struct QuickModel {
  int id = 0;
  QString label;
  int order = 0;
  bool isSelected = false;

  // Each of the four keys must be present with its type (JsonError otherwise).
  static QuickModel fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const QuickModel&) const = default;
};
