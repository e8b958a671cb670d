#pragma once

#include <QString>

#include "core/filters/filter_choices.h"

// The chosen category and school as the filtered page's route takes them: decimal ids, "0" for a
// choice that is not set. While the filter lists failed to load nothing is chosen: "0" and "0".
struct NewsFilterIds {
  QString category = QStringLiteral("0");
  QString institution = QStringLiteral("0");

  bool operator==(const NewsFilterIds&) const = default;
};

inline NewsFilterIds newsFilterIds(const FilterdataState& state) {
  NewsFilterIds ids;
  if (const auto* initial = std::get_if<FormdataInitial>(&state)) {
    if (initial->category) ids.category = QString::number(initial->category->id);
    if (initial->institution) ids.institution = QString::number(initial->institution->id);
  }
  return ids;
}
