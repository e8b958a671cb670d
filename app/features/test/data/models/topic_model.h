#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/data/datasources/tables/topics_table.h"
#include "core/json/json_reader.h"
#include "features/test/domain/entities/topic_entity.h"

// A topic read from the service's topic object or from a `topics` row.
struct TopicModel : TopicEntity {
  TopicModel() = default;
  explicit TopicModel(TopicEntity entity) : TopicEntity(std::move(entity)) {}

  // "parent_id" must be an integer (null fails); "has_content" and "questions" may be absent or
  // null (false, no ids). A missing or mistyped required key throws JsonError.
  static TopicModel fromJson(const Json& json);
  // A null parent reads as 0.
  static TopicModel fromJsonLocalDb(const Topic& row);
};
