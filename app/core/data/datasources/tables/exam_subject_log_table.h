/*
 * Breaks an exam down by subject, with examId and subjectId as plain integers. No REFERENCES
 * clause ties them to another table, so this definition accepts an examId without a matching exam.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// One row per subject of a finished exam: ExamSubjectLogTable, ExamSubjectLogData, ExamSubjectLogCompanion.
#define EXAM_SUBJECT_LOG_COLUMNS(X)                                          \
  X(id, "id", "id", integer, false, (.autoIncrement = true))                 \
  X(examId, "examId", "exam_id", integer, false, ())                         \
  X(subjectId, "subjectId", "subject_id", integer, false, ())                \
  X(questions, "questions", "questions", text, false, ())                    \
  X(totalQuestions, "totalQuestions", "total_questions", integer, false, ()) \
  X(numAttempted, "numAttempted", "num_attempted", integer, false, ())       \
  X(correctNum, "correctNum", "correct_num", integer, false, ())             \
  X(timeSpent, "timeSpent", "time_spent", integer, true, ())                 \
  X(totalTheoryNum, "totalTheoryNum", "total_theory_num", integer, false, (.defaultSql = "0"))

// Besides id, an insert may leave out timeSpent, which becomes NULL, and totalTheoryNum, which
// becomes 0.
KELVORA_TABLE(ExamSubjectLogTable, ExamSubjectLogData, ExamSubjectLogCompanion, "exam_subject_log", "id",
              EXAM_SUBJECT_LOG_COLUMNS, )
