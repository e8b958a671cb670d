/*
 * Turns one service record into a single topic without children, falling back to defaults for
 * missing fields.
 */
#include "features/test/domain/entities/topic_entity.h"

#include <QDebug>

TopicEntityWithChildren TopicEntityWithChildren::fromJson(const Json& json) {
  // Written out whole: the video lesson replies that carry these records are checked by eye.
  qDebug().noquote() << QString::fromStdString(json.dump());
  TopicEntityWithChildren topic;
  topic.id = json::orDefault<qint64>(json, "id", 0);
  topic.title = json::orDefault<QString>(json, "title", QString());
  topic.parentId = json::orDefault<qint64>(json, "parentId", 0);
  // Absent or null ids leave the list empty. One element of another type rejects the whole record:
  // [3, "x"] throws after 3 was appended.
  if (const auto ids = json::nullable<json::Array>(json, "questionIds")) {
    for (const Json& id : *ids) {
      if (!json::Reader<qint64>::matches(id)) throw JsonError("'questionIds': expected a list of integers");
      topic.questionIds.append(json::Reader<qint64>::read(id));
    }
  }
  topic.slug = json::orDefault<QString>(json, "slug", QString());
  // Without a note this holds an empty string, not an empty optional.
  topic.content = json::orDefault<QString>(json, "content", QString());
  topic.subjectId = json::orDefault<qint64>(json, "subjectId", 0);
  topic.hasContent = json::orDefault<bool>(json, "has_content", false);
  return topic;
}
