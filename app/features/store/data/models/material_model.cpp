/*
 * Turns the store service's replies into pages of study materials with their filter lists. Both
 * page readers take the "data" object, pass its nested "materials" object to readMaterials for the
 * rows and to readPaging for the next address, then read the filters that lie beside it. Filters
 * sent as lists go through DropdownModel row by row, while id-to-title maps go through decimalKey
 * key by key. No state is kept between calls, and a wrong required value fails the whole read
 * instead of giving a partial page.
 */
#include "features/store/data/models/material_model.h"

#include "core/common/dropdown/filter_models.h"

namespace {

// Accepts digits that fit a qint64: "12" gives 12 and "007" gives 7. "+12" is stopped by the digit
// test, and "9223372036854775808" by `ok`, which turns false on overflow.
qint64 decimalKey(const std::string& key) {
  bool ok = false;
  const qint64 id = QString::fromStdString(key).toLongLong(&ok, 10);
  // toLongLong takes a sign and blanks; the service's ids are bare digits.
  if (!ok || key.empty() || key.find_first_not_of("0123456789") != std::string::npos)
    throw JsonError("\"" + key + "\" is not a decimal id");
  return id;
}

// The paging keys must have their types, though only the next page's address is kept.
std::optional<QString> readPaging(const Json& materials) {
  json::required<qint64>(materials, "current_page");
  json::nullable<QString>(materials, "prev_page_url");
  json::required<qint64>(materials, "total");
  return json::nullable<QString>(materials, "next_page_url");
}

QList<Material> readMaterials(const Json& materials) {
  QList<Material> rows;
  for (const Json& row : json::required<json::Array>(materials, "data")) rows.push_back(MaterialModel::fromJson(row));
  return rows;
}

QList<Dropdown> readList(const Json& data, std::string_view key) {
  QList<Dropdown> list;
  for (const Json& row : json::required<json::Array>(data, key)) list.push_back(DropdownModel::fromJson(row));
  return list;
}

}  // namespace

Material MaterialModel::fromJson(const Json& json) {
  Material material;
  if (const auto institution = json::nullable<json::Object>(json, "institution"))
    material.institution = InstitutionModel::fromJson(*institution);
  else
    material.institution = Institution{{QString(), 0}, QString()};
  material.id = json::required<qint64>(json, "id");
  material.title = json::required<QString>(json, "title");
  material.introduction = json::orDefault<QString>(json, "introduction", QString());
  material.slug = json::orDefault<QString>(json, "slug", QString());
  material.features = json::orDefault<QString>(json, "features", QString());
  material.price = json::orDefault<qint64>(json, "price", qint64{0});
  return material;
}

Dropdown DropdownModel::fromJson(const Json& json) {
  Dropdown dropdown;
  dropdown.id = json::required<qint64>(json, "id");
  dropdown.title = json::orDefault<QString>(json, "title", QString());
  return dropdown;
}

Json DropdownModel::toJson(const Dropdown& dropdown) {
  return Json{{"id", dropdown.id}, {"title", dropdown.title.toStdString()}};
}

QList<Dropdown> parseDropdown(const Json& json) {
  // An empty map may come as an empty list.
  if (json.is_array() && json.empty()) return {};
  // Comes after the empty-list case, so a list with entries still fails here.
  if (!json.is_object()) json::fail("courses", "object", &json);
  QList<Dropdown> list;
  for (const auto& [key, value] : json.items()) {
    Dropdown dropdown;
    dropdown.id = decimalKey(key);
    dropdown.title = json::required<QString>(json, key);
    list.push_back(std::move(dropdown));
  }
  return list;
}

QList<Institution> parseInstitutions(const Json& json) {
  if (json.is_array() && json.empty()) return {};
  if (!json.is_object()) json::fail("institutions", "object", &json);
  QList<Institution> list;
  for (const auto& [key, value] : json.items()) {
    // Tested before the entry is rebuilt below, so that the error names the map's own key and not
    // "title".
    if (!value.is_string()) json::fail(key, "text", &value);
    // The entry "12": "Engineering" becomes {"id": 12, "title": "Engineering"}, the shape
    // InstitutionModel reads.
    list.push_back(InstitutionModel::fromJson(Json{{"id", decimalKey(key)}, {"title", value}}));
  }
  return list;
}

// Leaves `institutions` unset, which a reader of the page can tell apart from a list that came
// empty.
MaterialData MaterialDataModel::materialsFromJson(const Json& data) {
  const Json& materials = json::required<json::Object>(data, "materials");
  MaterialData page;
  page.data = readMaterials(materials);
  page.categories = readList(data, "categories");
  page.faculties = readList(data, "faculties");
  page.nextPageUrl = readPaging(materials);
  // Looked up without a type, because parseDropdown also takes an empty list and asking for an
  // object here would turn that down.
  const Json* courses = json::find(data, "courses");
  if (!courses) json::fail("courses", "object", nullptr);
  page.courses = parseDropdown(*courses);
  return page;
}

// Leaves `categories`, `faculties` and `courses` unset, as a booklet page has no such filters.
MaterialData MaterialDataModel::bookletsFromJson(const Json& data) {
  const Json& materials = json::required<json::Object>(data, "materials");
  MaterialData page;
  page.data = readMaterials(materials);
  page.nextPageUrl = readPaging(materials);
  const Json* institutions = json::find(data, "institutions");
  // A missing key is an error, though an empty map or list under it is not.
  if (!institutions) json::fail("institutions", "object", nullptr);
  page.institutions = parseInstitutions(*institutions);
  return page;
}
