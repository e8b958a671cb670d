#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/json/json_reader.h"

// One topic of a subject's tree: its place in the tree, the bank questions on it and its note.
struct TopicEntity {
  qint64 id = 0;
  QString title;
  QString slug;
  std::optional<QString> content;  // the note (HTML); none until fetched
  qint64 subjectId = 0;
  qint64 parentId = 0;  // 0 for a top-level topic
  QList<qint64> questionIds;
  bool hasContent = false;  // whether the service has a note for the topic

  bool operator==(const TopicEntity&) const = default;
};

// A topic with the topics below it, as the note pages show the tree.
struct TopicEntityWithChildren : TopicEntity {
  QList<TopicEntityWithChildren> children;

  // Reads "id", "title", "parentId", "questionIds", "slug", "content", "subjectId" and
  // "has_content" (absent or null: 0, "", false, no ids); "children" is never read, the tree
  // rule fills it. A present value of another type throws JsonError.
  static TopicEntityWithChildren fromJson(const Json& json);

  bool operator==(const TopicEntityWithChildren&) const = default;
};

// The answer of a topic-content fetch: the topic with its note.
struct TopicEntityData {
  TopicEntity data;

  bool operator==(const TopicEntityData&) const = default;
};
