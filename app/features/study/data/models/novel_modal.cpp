/*
 * Converts novels and chapters between three forms: the service's JSON, the entities, and the
 * local database's rows and companions. Remote data enters through fromJson, is stored through
 * toCompanion and comes back through fromLocalJson. Identifiers are required in the JSON, while
 * texts and times fall back to empty or 0. The trip through the database does not keep everything:
 * a novel's chapters are stored apart and its exam types are not stored.
 */
#include "features/study/data/models/novel_modal.h"

#include <utility>

namespace {

// The service sends its flags as numbers; only a plain 0 turns one off, anything else (and
// a missing key) leaves it on.
bool flagOf(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  // So 0 and 0.0 give false, while 1, the text "0" and a JSON false all give true.
  return !(value && value->is_number() && value->get<double>() == 0);
}

// The field is a text that itself holds a JSON list, so it is parsed a second time: the text
// ["neco","waec"] gives two types. No text gives an empty list, but a text holding something other
// than a list of strings raises and fails the novel.
QStringList examTypesOf(const Json& json) {
  const std::optional<QString> text = json::nullable<QString>(json, "exam_types");
  QStringList types;
  if (!text) return types;
  const Json list = json::parseReply(text->toUtf8());
  if (!list.is_array()) throw JsonError("exam_types: not a list");
  for (const Json& entry : list) {
    if (!entry.is_string()) throw JsonError("exam_types: an entry is no text");
    types.append(QString::fromStdString(entry.get<std::string>()));
  }
  return types;
}

}  // namespace

novels::NovelChapter NovelChapterModal::fromJson(const Json& json) {
  novels::NovelChapter chapter;
  // These three place the chapter and have no fallback; a chapter lacking one raises, which ends
  // the read of the list it belongs to.
  chapter.chapterNumber = json::required<qint64>(json, "chapter_number");
  chapter.id = json::required<qint64>(json, "id");
  chapter.novelId = json::required<qint64>(json, "novel_id");
  chapter.title = json::orDefault<QString>(json, "title", QString());
  chapter.description = json::orDefault<QString>(json, "description", QString());
  chapter.isFree = flagOf(json, "is_free");
  chapter.updatedAt = json::orDefault<qint64>(json, "updated_at", 0);
  return chapter;
}

novels::NovelChapter NovelChapterModal::fromLocalJson(const Chapter& row) {
  return novels::NovelChapter{.id = row.id,
                              .title = row.title,
                              .description = row.description,
                              .novelId = row.novelId,
                              .chapterNumber = row.chapterNumber,
                              .isFree = row.isFree,
                              .updatedAt = row.updatedAt};
}

// Designated initializers must follow the declaration order of their struct, which differs here
// from the entity's: the companion has isFree before chapterNumber.
ChaptersCompanion NovelChapterModal::toCompanion(const novels::NovelChapter& chapter) {
  return ChaptersCompanion{.id = chapter.id,
                           .title = chapter.title,
                           .description = chapter.description,
                           .novelId = chapter.novelId,
                           .isFree = chapter.isFree,
                           .chapterNumber = chapter.chapterNumber,
                           .updatedAt = chapter.updatedAt};
}

novels::Novel NovelModal::fromJson(const Json& json) {
  novels::Novel novel;
  // The remote read erases "chapters" before calling this and sets the shared list afterwards, so
  // this branch serves JSON that still carries its own.
  if (const std::optional<Json> chapters = json::nullable<json::Array>(json, "chapters")) {
    QList<novels::NovelChapter> list;
    list.reserve(static_cast<qsizetype>(chapters->size()));
    for (const Json& chapter : *chapters) list.append(NovelChapterModal::fromJson(chapter));
    novel.chapters = std::move(list);
  }
  novel.id = json::required<qint64>(json, "id");
  novel.title = json::orDefault<QString>(json, "title", QString());
  novel.description = json::orDefault<QString>(json, "description", QString());
  novel.isCurrent = flagOf(json, "is_current");
  novel.image = json::orDefault<QString>(json, "image", QString());
  novel.updatedAt = json::orDefault<qint64>(json, "updated_at", 0);
  novel.subjectId = json::orDefault<qint64>(json, "subject_id", 0);
  novel.examTypes = examTypesOf(json);
  return novel;
}

// The row type is the global ::Novel, the result the one in namespace novels. The chapters are
// attached as given, without a check of their novel id, and examTypes is empty because the row has
// none.
novels::Novel NovelModal::fromLocalJson(const ::Novel& row, QList<novels::NovelChapter> chapters) {
  return novels::Novel{.id = row.id,
                       .title = row.title,
                       .description = row.description,
                       .isCurrent = row.isCurrent,
                       .image = row.image,
                       .chapters = std::move(chapters),
                       .updatedAt = row.updatedAt,
                       .subjectId = row.subjectId,
                       .examTypes = {}};
}

// A field added to the entity is lost on saving unless it is also set here and read back in
// fromLocalJson.
NovelsCompanion NovelModal::toCompanion(const novels::Novel& novel) {
  return NovelsCompanion{.id = novel.id,
                         .title = novel.title,
                         .description = novel.description,
                         .isCurrent = novel.isCurrent,
                         .image = novel.image,
                         .updatedAt = novel.updatedAt,
                         .subjectId = novel.subjectId};
}
