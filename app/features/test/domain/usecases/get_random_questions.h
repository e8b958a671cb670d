/*
 * Passes the whole draw request to the question repository and returns its answer unchanged;
 * subjects, counts and years are not checked on the way.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/entities/questions_by_subject.h"
#include "features/test/domain/repositories/question_repository.h"
#include "features/test/domain/usecases/get_jamb_questions_params.h"

// Draws a JAMB, challenge or custom exam from the local bank.
class GetRandomQuestions : public UseCase<QuestionsBySubject, GetJambQuestionsParams> {
 public:
  explicit GetRandomQuestions(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QuestionsBySubject>> call(GetJambQuestionsParams params) override {
    // params is this call's own copy, so its lists can be moved on; do not read it after this
    // line.
    return repository_->getJambRandomQuestions(std::move(params));
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
