/*
 * Declares the novels table, where subjectId is the one nullable column and so reads back as an
 * optional.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// The prescribed literature novels: NovelsTable, Novel, NovelsCompanion.
#define NOVELS_COLUMNS(X)                                       \
  X(id, "id", "id", integer, false, (.autoIncrement = true))    \
  X(title, "title", "title", text, false, ())                   \
  X(description, "description", "description", text, false, ()) \
  X(isCurrent, "isCurrent", "is_current", boolean, false, ())   \
  X(image, "image", "image", text, false, ())                   \
  X(updatedAt, "updatedAt", "updated_at", integer, false, ())   \
  X(subjectId, "subjectId", "subject_id", integer, true, ())

// isCurrent gets a CHECK for 0 or 1, but this definition doesn't limit how many novels are
// current.
KELVORA_TABLE(NovelsTable, Novel, NovelsCompanion, "novels", "id", NOVELS_COLUMNS, )
