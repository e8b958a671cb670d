/*
 * Declares the chapters table, in which novelId is a plain integer: no REFERENCES clause ties a
 * chapter to its novel.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// The chapter summaries of the novels: ChaptersTable, Chapter, ChaptersCompanion.
#define CHAPTERS_COLUMNS(X)                                               \
  X(id, "id", "id", integer, false, (.autoIncrement = true))              \
  X(title, "title", "title", text, false, ())                             \
  X(description, "description", "description", text, false, ())           \
  X(novelId, "novelId", "novel_id", integer, false, ())                   \
  X(isFree, "isFree", "is_free", boolean, false, ())                      \
  X(chapterNumber, "chapterNumber", "chapter_number", integer, false, ()) \
  X(updatedAt, "updatedAt", "updated_at", integer, false, ())

// Only id may be left out of an insert; the other six columns are NOT NULL without a default.
KELVORA_TABLE(ChaptersTable, Chapter, ChaptersCompanion, "chapters", "id", CHAPTERS_COLUMNS, )
