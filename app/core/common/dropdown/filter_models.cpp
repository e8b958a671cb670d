/*
 * Turns the service's JSON into filter options, insisting on the id and tolerating absent texts.
 */
#include "core/common/dropdown/filter_models.h"

Category CategoryModel::fromJson(const Json& json) {
  Category category;
  category.id = json::required<qint64>(json, "id");
  category.title = json::orDefault<QString>(json, "title", QString());
  return category;
}

Institution InstitutionModel::fromJson(const Json& json) {
  Institution institution;
  institution.id = json::required<qint64>(json, "id");
  institution.title = json::orDefault<QString>(json, "title", QString());
  // The optional is set even when empty, keeping a parsed school distinct from placeholders.
  institution.acronym = json::orDefault<QString>(json, "acronym", QString());
  return institution;
}
