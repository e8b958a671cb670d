/*
 * Flattens the optional filters of a request into the plain arguments the repository takes, and
 * returns its task unchanged.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/study/domain/repositories/past_question_repository.h"

// One page of past questions; an absent value becomes its no-filter value.
class GetPastQuestions : public UseCase<PastQuestion, PastQuestionParams> {
 public:
  explicit GetPastQuestions(std::shared_ptr<PastQuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<PastQuestion>> call(PastQuestionParams params) override {
    // An absent topic and a topic of 0 both arrive as 0, so 0 cannot be asked for as a real id.
    // The page number is not passed; the offset alone places the page.
    return repository_->getPastQuestions(params.type.value_or(QString()), params.limit, params.novelId.value_or(0),
                                         params.offset, params.search.value_or(QString()),
                                         params.questionType.value_or(QString()), params.subject,
                                         params.topic.value_or(0), params.examYear.value_or(0));
  }

 private:
  std::shared_ptr<PastQuestionRepository> repository_;
};
