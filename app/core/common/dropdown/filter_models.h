#pragma once

// The service's forms of categories and schools.

#include "core/common/dropdown/dropdown.h"
#include "core/json/json_reader.h"

// Reads {id, title}: an integer id is required, a missing or null title is empty.
struct CategoryModel {
  static Category fromJson(const Json& json);
};

// Reads {id, title, acronym}: an integer id is required, a missing or null title or acronym is empty.
struct InstitutionModel {
  static Institution fromJson(const Json& json);
};
