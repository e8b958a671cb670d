#pragma once

#include "core/json/json_reader.h"
#include "features/study/domain/entities/brochure.h"

// The brochure's JSON forms; a missing required key raises, which the remote call reports as
// a malformed reply.
struct BrochureModel {
  // "id" required; "title" and "slug" empty when missing or null.
  static Course courseFromJson(const Json& json);
  // "id", "title", "slug" and "courses" all required.
  static CategoryFaculty facultyFromJson(const Json& json);
  // The three arrays under "category_faculties".
  static Brochure fromJson(const Json& data);
};
