#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "core/common/cubits/get_subjects.h"
#include "core/error/failure.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"

// The question bank as the use cases see it: downloads and updates, topics and subjects from
// the service with the local copy as fallback, the exam draws and the saved questions.
//
// Its operations are grouped by concern; each group is implemented in a source file of its own.
class QuestionRepositoryImpl : public SubjectSource {
 public:
  // BEGIN members
  // END members

  // --- Download, update and the starter set (question_repository_impl.cpp) ---
  // BEGIN bank
  // END bank

  // --- Topics and subjects (question_repository_topics.cpp) ---
  // BEGIN topics
  // END topics

  // --- Exam draws (question_repository_selection.cpp) ---
  // BEGIN selection
  // END selection

  // --- Saved questions (question_repository_saved.cpp) ---
  // BEGIN saved
  // END saved
};
