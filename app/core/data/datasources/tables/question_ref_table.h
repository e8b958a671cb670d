/*
 * Declares the shared passages; id isn't AUTOINCREMENT, yet an insert may omit it, since SQLite
 * numbers an INTEGER primary key.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// The passages that comprehension questions share: QuestionRefTable, QuestionRefData, QuestionRefCompanion.
#define QUESTION_REF_COLUMNS(X)                     \
  X(id, "id", "id", integer, false, ())             \
  X(content, "content", "content", text, false, ()) \
  X(updatedAt, "updatedAt", "updated_at", integer, false, ())

KELVORA_TABLE(QuestionRefTable, QuestionRefData, QuestionRefCompanion, "question_ref", "id", QUESTION_REF_COLUMNS, )
