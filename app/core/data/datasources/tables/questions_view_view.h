#pragma once

#include "core/data/datasources/tables/table_info.h"

#include "core/data/datasources/tables/questions_table.h"

#define QUESTIONS_VIEW_COLUMNS(X) X(questionCount, "questionCount", "question_count", integer, true, ())

// The row of questions_view: the number of questions in the bank.
KELVORA_ROW_RECORD(QuestionsViewData, QUESTIONS_VIEW_COLUMNS)

// The view counting the rows of questions.
class QuestionsViewView : public ViewInfo<QuestionsViewView, QuestionsViewData> {
 public:
  static constexpr const char* sqlName = "questions_view";
  static constexpr const char* createSql =
      "CREATE VIEW IF NOT EXISTS \"questions_view\" (\"question_count\") AS SELECT COUNT(\"t0\".\"id\") AS "
      "\"question_count\" FROM \"questions\" \"t0\"";

  const GeneratedColumn& questionCount() const { return columns()[0]; }
  // The view's source: questions under the alias "t0".
  QuestionsTable questions() const { return QuestionsTable(QStringLiteral("t0")); }
};
