#pragma once

#include "features/test/domain/usecases/fetch_batch_questions.h"

// A page of changed questions from the service, counted from the date of the last recorded run.
class FetchBatchUpdateQuestions : public UseCase<QList<QuestionEntity>, FetchBatchQuestionsParams> {
 public:
  explicit FetchBatchUpdateQuestions(std::shared_ptr<QuestionRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<QuestionEntity>>> call(FetchBatchQuestionsParams params) override {
    return repository_->fetchUpdateQuestionsBatchData(params.offset);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
