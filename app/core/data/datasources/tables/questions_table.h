/*
 * Holds one question per row with its options, answer and explanation. The key is the local id,
 * which SQLite numbers, while questionId is an ordinary column without a UNIQUE clause, so a
 * conflict on the declared key concerns id alone. dateAdded and dateUpdated are integer columns
 * and read back as qint64, not as QDateTime.
 */
#pragma once

#include "core/data/datasources/tables/table_info.h"

// The downloaded question bank: QuestionsTable, Question, QuestionsCompanion.
#define QUESTIONS_COLUMNS(X)                                           \
  X(id, "id", "id", integer, false, (.autoIncrement = true))           \
  X(questionId, "questionId", "question_id", integer, false, ())       \
  X(catId, "catId", "cat_id", integer, false, ())                      \
  X(refId, "refId", "ref_id", integer, false, ())                      \
  X(examBody, "examBody", "exam_body", text, false, ())                \
  X(examYear, "examYear", "exam_year", integer, false, ())             \
  X(question, "question", "question", text, false, ())                 \
  X(optionA, "optionA", "option_a", text, false, ())                   \
  X(optionB, "optionB", "option_b", text, false, ())                   \
  X(optionC, "optionC", "option_c", text, false, ())                   \
  X(optionD, "optionD", "option_d", text, false, ())                   \
  X(optionE, "optionE", "option_e", text, false, ())                   \
  X(correctAnswer, "correctAnswer", "correct_answer", text, false, ()) \
  X(photo, "photo", "photo", text, false, ())                          \
  X(explanation, "explanation", "explanation", text, false, ())        \
  X(isHidden, "isHidden", "is_hidden", boolean, false, ())             \
  X(type, "type", "type", text, false, ())                             \
  X(editorImages, "editorImages", "editor_images", text, false, ())    \
  X(dateAdded, "dateAdded", "date_added", integer, false, ())          \
  X(dateUpdated, "dateUpdated", "date_updated", integer, false, ())    \
  X(novelId, "novelId", "novel_id", integer, true, ())                 \
  X(answerImage, "answerImage", "answer_image", text, true, ())        \
  X(aiExplanation, "aiExplanation", "ai_explanation", text, true, ())

// novelId, answerImage and aiExplanation are nullable; the other columns, apart from id, must be
// given on insert. A question with four options therefore still needs an optionE value, which may
// be empty text because no minimum length is set.
KELVORA_TABLE(QuestionsTable, Question, QuestionsCompanion, "questions", "id", QUESTIONS_COLUMNS, )
