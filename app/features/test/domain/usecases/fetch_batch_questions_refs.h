#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// One page request of passages: pages count from 1 and always hold up to 1000 passages.
struct FetchBatchQuestionsRefsParams {
  int offset = 0;
  int limit = QuestionRepository::kPageSize;
  int page = 1;

  bool operator==(const FetchBatchQuestionsRefsParams&) const = default;
};

// A page of passages from the service.
class FetchBatchQuestionsRefs : public UseCase<QList<QuestionRefEntity>, FetchBatchQuestionsRefsParams> {
 public:
  explicit FetchBatchQuestionsRefs(std::shared_ptr<QuestionRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<QuestionRefEntity>>> call(FetchBatchQuestionsRefsParams params) override {
    return repository_->fetchQuestionsRefBatchData(params.offset);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
