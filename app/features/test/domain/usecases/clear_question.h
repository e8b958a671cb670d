#pragma once

#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/question_repository.h"

// Whose bookmarks to remove; none removes everybody's.
struct ClearQuestionParams {
  std::optional<qint64> id;
};

// Removes the bookmarks of one system user or of all.
class ClearQuestion : public UseCase<QString, ClearQuestionParams> {
 public:
  explicit ClearQuestion(std::shared_ptr<QuestionRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QString>> call(ClearQuestionParams params) override {
    return repository_->clearSaveQuestions(params.id);
  }

 private:
  std::shared_ptr<QuestionRepository> repository_;
};
