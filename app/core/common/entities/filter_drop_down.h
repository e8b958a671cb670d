#pragma once

#include <QList>
#include <QString>

#include "core/json/json_reader.h"

// One option of a filter menu: the text shown and the key sent.
struct FilterDropDown {
  QString label;
  QString key;

  bool operator==(const FilterDropDown&) const = default;
};

// One option per entry of the object, in its order: the entry's value (its text form) as
// label, its key as key. Fails with JsonError when given no object.
QList<FilterDropDown> parseFilterDrop(const Json& object);
