#include "core/common/entities/filter_drop_down.h"

QList<FilterDropDown> parseFilterDrop(const Json& object) {
  if (!object.is_object())
    throw JsonError("expected an object of filter options, found " + std::string(json::typeName(object)));
  QList<FilterDropDown> options;
  for (const auto& [key, value] : object.items()) {
    // Labels are shown as text; a number or flag shows as it is written.
    const QString label =
        value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
    options.append(FilterDropDown{label, QString::fromStdString(key)});
  }
  return options;
}
