#pragma once

#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"
#include "features/test/domain/entities/question_ref_entity.h"

// A passage as the service sends it; every key may be missing.
struct QuestionRefModel : QuestionRefEntity {
  // "id" (0), "content" ("") and "update_date" (0) when absent; a value of another type throws JsonError.
  static QuestionRefModel fromJson(const Json& json) {
    QuestionRefModel model;
    model.id = json::orDefault<qint64>(json, "id", 0);
    model.content = json::orDefault<QString>(json, "content", QString());
    model.updateDate = json::orDefault<qint64>(json, "update_date", 0);
    return model;
  }
};
