#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/exam_repository.h"

// Whose logs the statistics cover; none covers everybody's.
struct GetExamPerformanceLogParams {
  std::optional<qint64> systemUserId;
};

// The performance summary: averages and counts per simulator, chart points, JAMB average.
class GetExamPerformanceLog : public UseCase<ExamPerformance, GetExamPerformanceLogParams> {
 public:
  explicit GetExamPerformanceLog(std::shared_ptr<ExamRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<ExamPerformance>> call(GetExamPerformanceLogParams params) override {
    return repository_->getExamPerformance(params.systemUserId);
  }

 private:
  std::shared_ptr<ExamRepository> repository_;
};
