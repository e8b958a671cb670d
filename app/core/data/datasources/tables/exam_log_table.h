/*
 * Stores a finished exam as one row: its counts and scores, its times, and its questions, answers
 * and subjects as text. The column list feeds KELVORA_TABLE, which derives the records, the
 * validation and the CREATE TABLE text from it. examDate, startTime and endTime are dateTime
 * columns, so the row holds QDateTime values while the SQL type is INTEGER.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// One row per finished exam: ExamLogTable, ExamLogData, ExamLogCompanion.
#define EXAM_LOG_COLUMNS(X)                                                                            \
  X(id, "id", "id", integer, false, (.autoIncrement = true))                                           \
  X(questions, "questions", "questions", text, false, ())                                              \
  X(answers, "answers", "answers", text, false, ())                                                    \
  X(subjects, "subjects", "subjects", text, false, ())                                                 \
  X(correctNum, "correctNum", "correct_num", integer, false, ())                                       \
  X(score, "score", "score", integer, false, ())                                                       \
  X(jambScore, "jambScore", "jamb_score", integer, false, ())                                          \
  X(mode, "mode", "mode", text, false, ())                                                             \
  X(totalNum, "totalNum", "total_num", integer, false, ())                                             \
  X(wrongNum, "wrongNum", "wrong_num", integer, false, ())                                             \
  X(atteptedNum, "atteptedNum", "attepted_num", integer, false, ())                                    \
  X(timeSpent, "timeSpent", "time_spent", integer, true, ())                                           \
  X(duration, "duration", "duration", integer, true, ())                                               \
  X(examDate, "examDate", "exam_date", dateTime, false, ())                                            \
  X(startTime, "startTime", "start_time", dateTime, false, ())                                         \
  X(endTime, "endTime", "end_time", dateTime, false, ())                                               \
  X(simulator, "simulator", "simulator", text, false, ())                                              \
  X(questionTimeSpent, "questionTimeSpent", "question_time_spent", text, true, ())                     \
  X(systemUserId, "systemUserId", "system_user_id", integer, true, ())                                 \
  X(isSubmittedOnline, "isSubmittedOnline", "is_submitted_online", boolean, true, (.defaultSql = "0")) \
  X(totalTheoryNum, "totalTheoryNum", "total_theory_num", integer, false, (.defaultSql = "0"))

// isSubmittedOnline is nullable and also has a default: leaving it out of an insert stores 0,
// while an explicit null overrides the default and passes the CHECK. totalTheoryNum may be left
// out too and becomes 0. The SQL names, attepted_num included, must match the database as spelt,
// because reading a row throws when a non-nullable column isn't found.
KELVORA_TABLE(ExamLogTable, ExamLogData, ExamLogCompanion, "exam_log", "id", EXAM_LOG_COLUMNS, )
