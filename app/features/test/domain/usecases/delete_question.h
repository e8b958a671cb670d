#pragma once

#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// The service id of the question whose bookmarks go.
struct DeleteQuestionParams {
  qint64 questionId = 0;
};

// Removes a question's bookmarks, of every system user.
class DeleteQuestion : public UseCase<QString, DeleteQuestionParams> {
 public:
  explicit DeleteQuestion(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QString>> call(DeleteQuestionParams params) override {
    return repository_->deleteSaveQuestions(params.questionId);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
