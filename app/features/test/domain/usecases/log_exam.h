#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/exam_repository.h"

// Carries the scored exam to the log.
struct LogExamParams {
  ExamSummary summary;
};

// Writes a scored exam to the local exam log.
class LogExam : public UseCase<bool, LogExamParams> {
 public:
  explicit LogExam(std::shared_ptr<ExamRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<bool>> call(LogExamParams params) override {
    return repository_->logExam(std::move(params.summary));
  }

 private:
  std::shared_ptr<ExamRepository> repository_;
};
