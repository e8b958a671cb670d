#pragma once

#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// One passage that several comprehension questions share.
struct QuestionRefEntity {
  qint64 id = 0;
  QString content;
  qint64 updateDate = 0;  // Unix seconds of the passage's last change

  bool operator==(const QuestionRefEntity&) const = default;
};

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
