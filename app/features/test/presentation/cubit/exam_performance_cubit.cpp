/*
 * Runs the performance use case for one simulator and period and publishes its figures as the next
 * state, in place of the empty set it starts with.
 */
#include "features/test/presentation/cubit/exam_performance_cubit.h"

#include <QPointer>

ExamPerformanceCubit::ExamPerformanceCubit(std::shared_ptr<GetOverallPerformanceLog> getOverallPerformanceLog)
    : Cubit(ExamPerformanceInitial{OverallPerformance::empty(), false, QString()}),
      getOverallPerformanceLog_(std::move(getOverallPerformanceLog)) {}

QCoro::Task<> ExamPerformanceCubit::examOverallPerformance(QString simulator, QString period) {
  // The cubit may be destroyed while the call is suspended; `self` is null then, and no member is
  // touched.
  QPointer<ExamPerformanceCubit> self(this);
  GetOverallPerformanceLogParams params{std::move(simulator), std::move(period)};
  const Result<OverallPerformance> result = co_await getOverallPerformanceLog_->call(std::move(params));
  if (!self || !result) co_return;
  publish(ExamPerformanceInitial{*result, false, QString()});
}
