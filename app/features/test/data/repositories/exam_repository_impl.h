/*
 * Puts the exam log operations of the domain interface on top of a single local datasource, so
 * callers receive a Result instead of handling a ServerException themselves. The datasource is
 * handed over once, at construction, and serves each call.
 */
#pragma once

#include <memory>

#include "features/test/data/datasources/local_exam_datasource.h"
#include "features/test/domain/repositories/exam_repository.h"

// The exam log behind the use cases: store results as values, a ServerException as its Failure.
class ExamRepositoryImpl : public ExamRepository {
 public:
  // The pointer must not be null: the methods dereference it without a test.
  explicit ExamRepositoryImpl(std::shared_ptr<LocalExamDatasource> local) : local_(std::move(local)) {}

  QCoro::Task<Result<bool>> logExam(ExamSummary summary) override;
  QCoro::Task<Result<ExamLogEntity>> getExamLog(qint64 id) override;
  QCoro::Task<Result<QList<ExamLogEntity>>> getExamHistory(std::optional<qint64> systemUserId) override;
  QCoro::Task<Result<QString>> clearExamHistory() override;
  QCoro::Task<Result<ExamCorrection>> getExamCorrections(qint64 id) override;
  QCoro::Task<Result<ExamPerformance>> getExamPerformance(std::optional<qint64> systemUserId) override;
  QCoro::Task<Result<OverallPerformance>> getOverallPerformance(QString simulator, QString period) override;

 private:
  // Shared ownership keeps the datasource alive at least as long as this repository.
  std::shared_ptr<LocalExamDatasource> local_;
};
