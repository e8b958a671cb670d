#pragma once

#include "core/common/entities/subject.h"
#include "core/data/datasources/tables/subject_table.h"
#include "core/json/json_reader.h"

// A subject of study as the question bank keeps it: from the service's subject object or from a
// `subject` row, syllabus texts and exam settings included. A class of its own, so it equals
// another subject of the bank with the same id, never a static-table subject.
class QuestionSubjectModel : public Subject {
 public:
  QuestionSubjectModel(qint64 id, QString title, QString slug, QString shortName, SubjectDetails details);

  // "id", "title", "short" and "slug" are required; "challenge" is true unless it is the number 0
  // (absent or null too); the texts may be absent or null. Throws JsonError otherwise.
  static QuestionSubjectModel fromJson(const Json& json);
  static QuestionSubjectModel fromJsonLocalDb(const SubjectData& row);
};
