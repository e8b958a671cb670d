#pragma once

#include "core/data/datasources/tables/table_info.h"

// The admission brochure's courses: CourseTable, CourseData, CourseCompanion. The faculty
// reference is declared but never enforced (foreign keys stay off).
#define COURSE_COLUMNS(X)                                                                 \
  X(id, "id", "id", integer, false, ())                                                   \
  X(title, "title", "title", text, false, ())                                             \
  X(slug, "slug", "slug", text, false, ())                                                \
  X(content, "content", "content", text, true, ())                                        \
  X(facultyId, "facultyId", "faculty_id", integer, false, (.references = "faculty (id)")) \
  X(category, "category", "category", text, true, ())

KELVORA_TABLE(CourseTable, CourseData, CourseCompanion, "course", "id", COURSE_COLUMNS, )
