#pragma once

// The service's forms of the community-question records.

#include "core/json/json_reader.h"
#include "features/community_questions/domain/entities/school_question.h"

// Reads one question object: every key is checked, seven are kept; a null display name or picture
// address reads as "".
struct SchoolQuestionModel {
  static SchoolQuestion fromJson(const Json& json);
  static QList<SchoolQuestion> listFromJson(const Json& array);
};

// Reads a list reply's payload: its questions, the category items (an object of decimal ids to
// titles, in key order) and the institutions; all three must be there.
struct SQDataModel {
  static SqData fromJson(const Json& data);
  // The member's own list: questions only.
  static SqData ownFromJson(const Json& data);
};

// Reads a post's payload: the similar questions found.
struct SqCreateDataModel {
  static SqCreateData fromJson(const Json& data);
};
