/*
 * Converts the customisation between JSON and the model, in two forms that differ mainly in the
 * disabled features. The service sends those as a text holding a quoted list, which is unpacked
 * into integers; the cache holds plain integers, written by toJson and read by fromLocalJson. The
 * two readers are therefore not interchangeable.
 */
#include "features/customization/data/models/app_customization_model.h"

#include <algorithm>
#include <limits>

namespace {

QStringList readTexts(const Json& json, std::string_view key) {
  QStringList texts;
  for (const Json& element : json::required<json::Array>(json, key)) {
    // Checked before get_ref, so that a wrong element fails as a JsonError naming the key.
    if (!element.is_string()) {
      throw JsonError(std::string(key) + ": expected a list of texts, found " + std::string(json::typeName(element)));
    }
    json::checkLength(key, element);
    texts << QString::fromStdString(element.get_ref<const std::string&>());
  }
  return texts;
}

QString textOrEmpty(const Json& json, std::string_view key) { return json::orDefault<QString>(json, key, QString()); }

// Base 10 keeps leading zeros harmless: "012" gives 12. An empty text, letters or a value beyond
// int, such as "2147483648", throws instead of yielding 0.
int decimal(const std::string& digits) {
  bool ok = false;
  const int id = QString::fromStdString(digits).toInt(&ok, 10);
  if (!ok) throw JsonError("disabled_features: \"" + digits + "\" is no integer");
  return id;
}

}  // namespace

// For example, "['3', '12']" becomes ["3", "12"] and then the ids 3 and 12. Order and duplicates
// are kept, and one bad element rejects the whole list.
QList<int> AppCustomizationModel::parseDisabledFeatures(const std::string& text) {
  // Needed because an empty text is not valid JSON and would otherwise throw in the parse below.
  if (text.empty()) return {};
  std::string quoted = text;
  std::replace(quoted.begin(), quoted.end(), '\'', '"');
  Json list;
  try {
    list = Json::parse(quoted);
  } catch (const Json::parse_error& error) {
    // Rethrown as JsonError, the one error type callers are promised, with the field's name in
    // front.
    throw JsonError(std::string("disabled_features: ") + error.what());
  }
  if (!list.is_array())
    throw JsonError("disabled_features: expected a list, found " + std::string(json::typeName(list)));
  QList<int> ids;
  for (const Json& element : list) {
    // The service writes each id as a text; a bare number means the reply is not what we know.
    if (!element.is_string()) {
      throw JsonError("disabled_features: expected a text, found " + std::string(json::typeName(element)));
    }
    ids << decimal(element.get_ref<const std::string&>());
  }
  return ids;
}

AppCustomizationModel AppCustomizationModel::fromJson(const Json& json) {
  AppCustomizationModel model;
  model.appName = textOrEmpty(json, "app_name");
  model.companyName = textOrEmpty(json, "company_name");
  model.about = textOrEmpty(json, "about");
  const Json* disabled = json::find(json, "disabled_features");
  // An empty list counts as an empty value, like the empty text.
  if (disabled && disabled->is_array() && disabled->empty()) {
    model.disabledFeatures = {};
  } else {
    model.disabledFeatures = parseDisabledFeatures(json::required<QString>(json, "disabled_features").toStdString());
  }
  model.emails = readTexts(json, "emails");
  model.phones = readTexts(json, "phones");
  model.website = textOrEmpty(json, "website");
  model.appLogo = textOrEmpty(json, "app_logo");
  return model;
}

AppCustomizationModel AppCustomizationModel::fromLocalJson(const Json& json) {
  AppCustomizationModel model;
  model.appName = textOrEmpty(json, "app_name");
  model.companyName = textOrEmpty(json, "company_name");
  model.about = textOrEmpty(json, "about");
  for (const Json& element : json::required<json::Array>(json, "disabled_features")) {
    if (!element.is_number_integer()) {
      throw JsonError("disabled_features: expected an integer, found " + std::string(json::typeName(element)));
    }
    // Read at 64 bits and range-checked before narrowing; a plain cast could turn 2147483648 into
    // a negative id.
    const qint64 id = json::Reader<qint64>::read(element);
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) {
      throw JsonError("disabled_features: integer out of range");
    }
    model.disabledFeatures << static_cast<int>(id);
  }
  model.emails = readTexts(json, "emails");
  model.phones = readTexts(json, "phones");
  // Stricter than the service's form, where these two may be missing: toJson writes both keys even
  // when they are empty.
  model.website = json::required<QString>(json, "website");
  model.appLogo = json::required<QString>(json, "app_logo");
  return model;
}

Json AppCustomizationModel::toJson() const {
  auto texts = [](const QStringList& list) {
    Json array = Json::array();
    for (const QString& text : list) array.push_back(text.toStdString());
    return array;
  };
  Json ids = Json::array();
  // Written as numbers, not texts, because fromLocalJson rejects anything but integers here.
  for (int id : disabledFeatures) ids.push_back(id);
  Json json = Json::object();
  json["app_name"] = appName.toStdString();
  json["company_name"] = companyName.toStdString();
  json["about"] = about.toStdString();
  json["disabled_features"] = std::move(ids);
  json["emails"] = texts(emails);
  json["phones"] = texts(phones);
  json["website"] = website.toStdString();
  json["app_logo"] = appLogo.toStdString();
  return json;
}
