/*
 * Builds a topic from the service's object or from a stored row, ending in the same fields either
 * way. The service path checks types as it goes, including each question id; the row path copies
 * typed columns.
 */
#include "features/test/data/models/topic_model.h"

TopicModel TopicModel::fromJson(const Json& json) {
  using json::required;
  TopicModel model;
  model.id = required<qint64>(json, "id");
  model.parentId = required<qint64>(json, "parent_id");
  model.slug = required<QString>(json, "slug");
  model.subjectId = required<qint64>(json, "subject_id");
  model.title = required<QString>(json, "title");
  model.content = json::nullable<QString>(json, "content");
  model.hasContent = json::orDefault<bool>(json, "has_content", false);
  // An absent or null list skips the loop and leaves the topic with no question ids.
  if (const auto questions = json::nullable<json::Array>(json, "questions")) {
    for (const Json& id : *questions) {
      // One bad element rejects the whole topic: [12, "13"] throws at the second entry instead of
      // keeping 12 alone.
      if (!json::Reader<qint64>::matches(id)) throw JsonError("'questions': expected a list of integers");
      model.questionIds.append(json::Reader<qint64>::read(id));
    }
  }
  return model;
}

TopicModel TopicModel::fromJsonLocalDb(const Topic& row) {
  TopicModel model;
  model.id = row.id;
  model.title = row.title;
  model.slug = row.slug;
  model.content = row.content;
  model.subjectId = row.subjectId;
  model.parentId = row.parentId.value_or(0);
  // Rebuilds the list through iterators, keeping the stored order of the ids.
  model.questionIds = QList<qint64>(row.questionIds.begin(), row.questionIds.end());
  model.hasContent = row.hasContent;
  return model;
}
