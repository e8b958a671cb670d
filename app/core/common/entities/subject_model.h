#pragma once

#include "core/common/entities/subject.h"
#include "core/json/json_reader.h"

// The core subject record read from JSON: only id, title, slug and short; the static subject
// table is built with it. A distinct class: it never equals a plain Subject of the same id.
class SubjectModel : public Subject {
 public:
  SubjectModel(qint64 id, QString title, QString slug, QString shortName);

  // "id" is a required integer (JsonError otherwise); "title", "slug" and "short" are texts,
  // "" when absent or null.
  static SubjectModel fromJson(const Json& json);
};
