/*
 * Records bookmarks by questionId, with createdAt read back as a QDateTime and an optional
 * systemUserId.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// The questions a student bookmarked: SavedQuestionsTable, SavedQuestion, SavedQuestionsCompanion.
#define SAVED_QUESTIONS_COLUMNS(X)                               \
  X(id, "id", "id", integer, false, (.autoIncrement = true))     \
  X(questionId, "questionId", "question_id", integer, false, ()) \
  X(createdAt, "createdAt", "created_at", dateTime, false, ())   \
  X(systemUserId, "systemUserId", "system_user_id", integer, true, ())

// No UNIQUE clause covers questionId, so this definition accepts the same question more than once.
KELVORA_TABLE(SavedQuestionsTable, SavedQuestion, SavedQuestionsCompanion, "saved_questions", "id",
              SAVED_QUESTIONS_COLUMNS, )
