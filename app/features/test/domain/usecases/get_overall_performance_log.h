#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/exam_repository.h"

// The simulator ("" for all) and the period ("", "this_week", "this_month", "this_year").
struct GetOverallPerformanceLogParams {
  QString simulator;
  QString period;
};

// The per-subject percentages of the overall performance view.
class GetOverallPerformanceLog : public UseCase<OverallPerformance, GetOverallPerformanceLogParams> {
 public:
  explicit GetOverallPerformanceLog(std::shared_ptr<ExamRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<OverallPerformance>> call(GetOverallPerformanceLogParams params) override {
    return repository_->getOverallPerformance(std::move(params.simulator), std::move(params.period));
  }

 private:
  std::shared_ptr<ExamRepository> repository_;
};
