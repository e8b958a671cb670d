#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/data/repositories/question_repository_impl.h"

// The update check: how many new questions, changed questions and changed passages the service has.
class GetHasQuestions : public UseCase<QuestionUpdateInfo, NoParam> {
 public:
  explicit GetHasQuestions(std::shared_ptr<QuestionRepositoryImpl> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QuestionUpdateInfo>> call(NoParam) override { return repository_->getQuestionsUpdateCount(); }

 private:
  std::shared_ptr<QuestionRepositoryImpl> repository_;
};
