#pragma once

#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// The question to bookmark and the system user to tag it with (none: the active one).
struct SaveQuestionParams {
  qint64 questionId = 0;
  std::optional<qint64> systemUserId;
};

// Bookmarks a question once per installation; answers the store's text.
class SaveQuestion : public UseCase<QString, SaveQuestionParams> {
 public:
  explicit SaveQuestion(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QString>> call(SaveQuestionParams params) override {
    return repository_->saveQuestions(params.questionId, params.systemUserId);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
