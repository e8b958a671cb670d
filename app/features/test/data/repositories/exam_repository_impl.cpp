#include "features/test/data/repositories/exam_repository_impl.h"

#include "core/error/server_exception.h"

namespace {

// A store's ServerException becomes the Failure with its message; other errors pass through.
template <class T>
QCoro::Task<Result<T>> folded(QCoro::Task<T> task) {
  std::optional<Failure> failure;
  try {
    T value = co_await std::move(task);
    co_return value;
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  }
  co_return std::unexpected(std::move(*failure));
}

}  // namespace

QCoro::Task<Result<bool>> ExamRepositoryImpl::logExam(ExamSummary summary) {
  return folded(local_->logExam(std::move(summary)));
}

QCoro::Task<Result<ExamLogEntity>> ExamRepositoryImpl::getExamLog(qint64 id) { return folded(local_->getExamLog(id)); }

QCoro::Task<Result<QList<ExamLogEntity>>> ExamRepositoryImpl::getExamHistory(std::optional<qint64> systemUserId) {
  return folded(local_->getExamHistory(systemUserId));
}

QCoro::Task<Result<QString>> ExamRepositoryImpl::clearExamHistory() { return folded(local_->clearExamHistory()); }

QCoro::Task<Result<ExamCorrection>> ExamRepositoryImpl::getExamCorrections(qint64 id) {
  return folded(local_->getExamCorrections(id));
}

QCoro::Task<Result<ExamPerformance>> ExamRepositoryImpl::getExamPerformance(std::optional<qint64> systemUserId) {
  return folded(local_->getExamPerformance(systemUserId));
}

QCoro::Task<Result<OverallPerformance>> ExamRepositoryImpl::getOverallPerformance(QString simulator, QString period) {
  return folded(local_->getOverallPerformance(std::move(simulator), std::move(period)));
}
