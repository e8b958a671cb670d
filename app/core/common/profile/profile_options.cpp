/*
 * Turns the option objects of a profile reply, such as {"3": "Graduate"}, into lists of id and
 * name, and single options back into JSON. One template walks the entries, and the caller's makeId
 * decides how a key becomes an id: a checked integer or the text as it is. One bad entry fails the
 * whole list.
 */
#include "core/common/profile/profile_options.h"

#include <QRegularExpression>
#include <string>

namespace {

Json optionJson(const QString& id, const QString& name) {
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["name"] = name.toStdString();
  return json;
}

// "12" gives 12 and "+7" gives 7. The pattern refuses padded keys such as " 7", which toLongLong
// alone would accept. ok stays false on a mismatch and is set false on overflow, so one check
// covers both.
qint64 decimalKey(const std::string& key) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
  const QString text = QString::fromStdString(key);
  bool ok = false;
  const qint64 id = decimal.match(text).hasMatch() ? text.toLongLong(&ok, 10) : 0;
  if (!ok) throw JsonError("option id '" + key + "' is not a decimal integer");
  return id;
}

// Walks the entries in the reply's order; the value of each must be text.
template <class Option, class MakeId>
QList<Option> parseOptions(const Json& object, MakeId makeId) {
  // Needed because items() also walks arrays, using the indexes as keys: ["A"] would pass as an
  // option with id 0.
  if (!object.is_object())
    throw JsonError("expected an object of options, found " + std::string(json::typeName(object)));
  QList<Option> options;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_string())
      throw JsonError("option '" + key + "': expected text, found " + std::string(json::typeName(value)));
    options.push_back(Option{makeId(key), QString::fromStdString(value.template get<std::string>())});
  }
  return options;
}

}  // namespace

// The number is formatted anew, so a key read as "+7" is written as "7".
Json SchoolingStatus::toJson() const { return optionJson(QString::number(id), name); }
Json RelationshipInterest::toJson() const { return optionJson(QString::number(id), name); }
Json RelationshipStatus::toJson() const { return optionJson(id, name); }

QList<SchoolingStatus> parseSchoolingStatuses(const Json& object) {
  return parseOptions<SchoolingStatus>(object, decimalKey);
}

QList<RelationshipStatus> parseRelationshipStatus(const Json& object) {
  // Any key is accepted here, since the id is kept as text.
  return parseOptions<RelationshipStatus>(object, [](const std::string& key) { return QString::fromStdString(key); });
}

QList<RelationshipInterest> parseRelationshipInterests(const Json& object) {
  return parseOptions<RelationshipInterest>(object, decimalKey);
}
