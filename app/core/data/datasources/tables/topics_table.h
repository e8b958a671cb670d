#pragma once

#include "core/data/datasources/tables/table_info.h"

// The topic tree of every subject, without a declared key: TopicsTable, Topic, TopicsCompanion
// (whose extra `rowid` is SQLite's implicit row number).
#define TOPICS_COLUMNS(X)                                                     \
  X(id, "id", "id", integer, false, ())                                       \
  X(title, "title", "title", text, false, (.minLength = 1, .maxLength = 255)) \
  X(slug, "slug", "slug", text, false, (.minLength = 1, .maxLength = 255))    \
  X(subjectId, "subjectId", "subject_id", integer, false, ())                 \
  X(parentId, "parentId", "parent_id", integer, true, ())                     \
  X(questionIds, "questionIds", "question_ids", intList, false, ())           \
  X(content, "content", "content", text, true, ())                            \
  X(hasContent, "hasContent", "has_content", boolean, false, (.defaultSql = "0"))

KELVORA_TABLE(TopicsTable, Topic, TopicsCompanion, "topics", nullptr, TOPICS_COLUMNS, Value<qint64> rowid{};)
