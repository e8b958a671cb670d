#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// The update check: how many new questions, changed questions and changed passages the service has.
class GetHasQuestions : public UseCase<QuestionUpdateInfo, NoParam> {
 public:
  explicit GetHasQuestions(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QuestionUpdateInfo>> call(NoParam) override { return repository_->getQuestionsUpdateCount(); }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
