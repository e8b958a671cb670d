#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "core/data/datasources/database/database.h"
#include "features/test/data/models/question_model.h"
#include "features/test/domain/entities/question_entity.h"

// The local question bank over the one shared database connection: storing downloaded questions
// and passages, topics and subjects, the exam draws and the saved questions. It keeps no state
// of its own and never closes the connection.
//
// Its operations are grouped by concern; each group is implemented in a source file of its own.
class LocalQuestionDatasourceImpl {
 public:
  explicit LocalQuestionDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}
  virtual ~LocalQuestionDatasourceImpl() = default;

  const std::shared_ptr<Database>& database() const { return database_; }

  // --- The bank and its download bookkeeping (local_question_datasource_impl.cpp) ---
  // BEGIN bank
  // END bank

  // --- Topics and subjects (local_topic_store.cpp) ---
  // BEGIN topics
  // END topics

  // --- Exam draws (local_question_selection.cpp) ---
  // BEGIN selection
  // END selection

  // --- Saved questions (local_saved_questions.cpp) ---
  // BEGIN saved
  // END saved

 private:
  std::shared_ptr<Database> database_;
};
