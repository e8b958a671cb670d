#pragma once

#include <QString>
#include <memory>
#include <variant>

#include "core/state/cubit.h"
#include "features/test/domain/usecases/get_overall_performance_log.h"

// The per-subject percentages of the overall performance view; equal when the percentages are.
struct ExamPerformanceInitial {
  OverallPerformance overallPerformance;
  bool loading = false;
  QString message;

  bool operator==(const ExamPerformanceInitial& other) const { return overallPerformance == other.overallPerformance; }
};

using ExamPerformanceStates = std::variant<ExamPerformanceInitial>;

// The app-wide holder of the overall performance per subject, filtered by simulator and period.
class ExamPerformanceCubit : public Cubit<ExamPerformanceStates> {
 public:
  explicit ExamPerformanceCubit(std::shared_ptr<GetOverallPerformanceLog> getOverallPerformanceLog);

  // `simulator` "" for all; `period` "", "this_week", "this_month" or "this_year". A failure
  // keeps the last figures.
  QCoro::Task<> examOverallPerformance(QString simulator, QString period);

 private:
  std::shared_ptr<GetOverallPerformanceLog> getOverallPerformanceLog_;
};
