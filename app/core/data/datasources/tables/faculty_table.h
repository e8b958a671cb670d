/*
 * Declares the faculties, whose integer id gets a separate PRIMARY KEY clause; SQLite picks the id
 * when an insert gives none.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// The admission brochure's faculties: FacultyTable, FacultyData, FacultyCompanion.
#define FACULTY_COLUMNS(X)                    \
  X(id, "id", "id", integer, false, ())       \
  X(title, "title", "title", text, false, ()) \
  X(slug, "slug", "slug", text, false, ())    \
  X(category, "category", "category", text, false, ())

KELVORA_TABLE(FacultyTable, FacultyData, FacultyCompanion, "faculty", "id", FACULTY_COLUMNS, )
