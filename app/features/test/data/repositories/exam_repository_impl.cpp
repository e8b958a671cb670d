/*
 * Forwards each exam log operation to the local datasource and wraps the returned task with
 * passThroughTask, which gives the result its Result form. The methods hold no logic or state of
 * their own, so storage rules belong in the datasource. They are plain functions, not coroutines:
 * the datasource is called at once and the wrapped task is handed back.
 */
#include "features/test/data/repositories/exam_repository_impl.h"

#include "core/network/repository_forms.h"

QCoro::Task<Result<bool>> ExamRepositoryImpl::logExam(ExamSummary summary) {
  return passThroughTask(local_->logExam(std::move(summary)));
}

QCoro::Task<Result<ExamLogEntity>> ExamRepositoryImpl::getExamLog(qint64 id) {
  return passThroughTask(local_->getExamLog(id));
}

QCoro::Task<Result<QList<ExamLogEntity>>> ExamRepositoryImpl::getExamHistory(std::optional<qint64> systemUserId) {
  return passThroughTask(local_->getExamHistory(systemUserId));
}

QCoro::Task<Result<QString>> ExamRepositoryImpl::clearExamHistory() {
  return passThroughTask(local_->clearExamHistory());
}

QCoro::Task<Result<ExamCorrection>> ExamRepositoryImpl::getExamCorrections(qint64 id) {
  return passThroughTask(local_->getExamCorrections(id));
}

QCoro::Task<Result<ExamPerformance>> ExamRepositoryImpl::getExamPerformance(std::optional<qint64> systemUserId) {
  return passThroughTask(local_->getExamPerformance(systemUserId));
}

// Both texts are moved on unchecked; which simulator and period values are accepted is up to the
// datasource.
QCoro::Task<Result<OverallPerformance>> ExamRepositoryImpl::getOverallPerformance(QString simulator, QString period) {
  return passThroughTask(local_->getOverallPerformance(std::move(simulator), std::move(period)));
}
