#pragma once

#include <optional>

#include "core/data/datasources/tables/novels_table.h"
#include "core/data/datasources/tables/question_ref_table.h"
#include "core/data/datasources/tables/questions_table.h"
#include "core/json/json_reader.h"
#include "features/test/domain/entities/question_entity.h"

// A question that converts between the service's object, the local row and the app's map form.
struct QuestionModel : QuestionEntity {
  QuestionModel() = default;
  explicit QuestionModel(QuestionEntity entity) : QuestionEntity(std::move(entity)) {}

  // The service's question object; a missing or wrongly typed required key throws JsonError.
  static QuestionModel fromJson(const Json& json);
  // The 23 camel-case keys, without "content" and "novelTitle".
  Json toJson() const;
  // A questions row alone: no passage text and no novel title.
  static QuestionModel fromLocalJson(const Question& row);
  // A questions row with its passage and novel rows; an absent row gives the empty text.
  static QuestionModel fromJoinedLocalJson(const Question& row, const std::optional<QuestionRefData>& passage,
                                           const std::optional<Novel>& novel);
};
