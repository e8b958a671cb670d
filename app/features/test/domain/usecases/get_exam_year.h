#pragma once

#include <QList>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// The exam years present in the local bank, newest first.
class GetExamYear : public UseCase<QList<int>, NoParam> {
 public:
  explicit GetExamYear(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<int>>> call(NoParam) override { return repository_->getExamYear(); }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
