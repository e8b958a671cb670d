#pragma once

#include <QList>

#include "core/data/datasources/tables/chapters_table.h"
#include "core/data/datasources/tables/novels_table.h"
#include "core/json/json_reader.h"
#include "features/study/domain/entities/novel.h"

// The service and cache forms of a chapter. A read that fails throws JsonError.
struct NovelChapterModal {
  // "id", "novel_id" and "chapter_number" are required integers; "is_free" is false only for
  // the number 0.
  static novels::NovelChapter fromJson(const Json& json);
  static novels::NovelChapter fromLocalJson(const Chapter& row);
  static ChaptersCompanion toCompanion(const novels::NovelChapter& chapter);
};

// The service and cache forms of a novel.
struct NovelModal {
  // "id" is a required integer; "is_current" is false only for the number 0; "exam_types" is a
  // text holding a JSON list of texts (absent or null: none).
  static novels::Novel fromJson(const Json& json);
  // The cache keeps no exam types.
  static novels::Novel fromLocalJson(const ::Novel& row, QList<novels::NovelChapter> chapters);
  static NovelsCompanion toCompanion(const novels::Novel& novel);
};
