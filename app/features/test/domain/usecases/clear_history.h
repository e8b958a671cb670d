/*
 * Hands a request without parameters to the shared exam repository and returns its task as it is,
 * so the text and any error come from there.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/exam_repository.h"

// Empties the exam log of every system user.
class ClearHistory : public UseCase<QString, NoParam> {
 public:
  explicit ClearHistory(std::shared_ptr<ExamRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QString>> call(NoParam) override { return repository_->clearExamHistory(); }

 private:
  std::shared_ptr<ExamRepository> repository_;
};
