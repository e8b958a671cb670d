/*
 * Turns the brochure reply into its entity from the top down: each category's array yields
 * faculties, and each faculty yields its courses. The read is all or nothing, since an error in
 * one course ends the whole brochure.
 */
#include "features/study/data/models/brochure_model.h"

#include <string>

Course BrochureModel::courseFromJson(const Json& json) {
  return Course{.id = json::required<qint64>(json, "id"),
                .title = json::orDefault<QString>(json, "title", QString()),
                .slug = json::orDefault<QString>(json, "slug", QString())};
}

CategoryFaculty BrochureModel::facultyFromJson(const Json& json) {
  CategoryFaculty faculty{.id = json::required<qint64>(json, "id"),
                          .title = json::required<QString>(json, "title"),
                          .slug = json::required<QString>(json, "slug"),
                          .courses = {}};
  // An empty array gives a faculty without courses; a missing one raises.
  for (const Json& course : json::required<json::Array>(json, "courses"))
    faculty.courses.append(courseFromJson(course));
  return faculty;
}

Brochure BrochureModel::fromJson(const Json& data) {
  const Json& lists = json::required<json::Object>(data, "category_faculties");
  Brochure brochure;
  for (BCategory category : kBCategories) {
    // The category's own name is the JSON key, so changing what name() returns changes which array
    // is read.
    const std::string key = name(category).toStdString();
    for (const Json& faculty : json::required<json::Array>(lists, key))
      brochure.list(category).append(facultyFromJson(faculty));
  }
  return brochure;
}
