/*
 * Reads and writes a quick link as a four-key JSON object. toJson writes the same keys that
 * fromJson demands, so neither side can be renamed alone.
 */
#include "core/common/entities/quick_model.h"

#include <limits>

namespace {

// Reads 64 bits first and checks the range before narrowing, so 2147483648 throws JsonError
// instead of turning into some other int.
int readInt(const Json& json, std::string_view key) {
  const qint64 v = json::required<qint64>(json, key);
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    throw JsonError("'" + std::string(key) + "': integer out of range");
  }
  return static_cast<int>(v);
}

}  // namespace

QuickModel QuickModel::fromJson(const Json& json) {
  return QuickModel{readInt(json, "id"), json::required<QString>(json, "label"), readInt(json, "order"),
                    json::required<bool>(json, "isSelected")};
}

Json QuickModel::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["label"] = label.toStdString();
  json["order"] = order;
  json["isSelected"] = isSelected;
  return json;
}
