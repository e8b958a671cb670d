#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// One page request of the download: pages count from 1 and always hold up to 1000 questions.
struct FetchBatchQuestionsParams {
  int offset = 0;
  int limit = QuestionRepository::kPageSize;
  int page = 1;
  std::optional<qint64> fromId;

  bool operator==(const FetchBatchQuestionsParams&) const = default;
};

// A page of new questions from the service.
class FetchBatchQuestions : public UseCase<QList<QuestionEntity>, FetchBatchQuestionsParams> {
 public:
  explicit FetchBatchQuestions(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<QuestionEntity>>> call(FetchBatchQuestionsParams params) override {
    return repository_->fetchQuestionsBatchData(params.fromId, params.offset);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
