#pragma once

#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// Whose bookmarks to list; none lists everybody's.
struct SavedQuestionsParams {
  std::optional<qint64> id;
};

// The bookmarked questions with passage and novel title, in the order they were saved.
class GetSavedQuestions : public UseCase<QList<QuestionEntity>, SavedQuestionsParams> {
 public:
  explicit GetSavedQuestions(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QList<QuestionEntity>>> call(SavedQuestionsParams params) override {
    return repository_->getSavedQuestions(params.id);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
