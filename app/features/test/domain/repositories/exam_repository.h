#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/error/failure.h"
#include "features/test/domain/entities/exam_correction.h"
#include "features/test/domain/entities/exam_log_entity.h"
#include "features/test/domain/entities/exam_performance.h"
#include "features/test/domain/entities/exam_summary.h"

// The local exam log: writing a scored exam and every read of the result pages.
class ExamRepository {
 public:
  virtual ~ExamRepository() = default;
  virtual QCoro::Task<Result<bool>> logExam(ExamSummary summary) = 0;
  // 0 = the newest log.
  virtual QCoro::Task<Result<ExamLogEntity>> getExamLog(qint64 id) = 0;
  virtual QCoro::Task<Result<QList<ExamLogEntity>>> getExamHistory(std::optional<qint64> systemUserId) = 0;
  virtual QCoro::Task<Result<QString>> clearExamHistory() = 0;
  virtual QCoro::Task<Result<ExamCorrection>> getExamCorrections(qint64 id) = 0;
  virtual QCoro::Task<Result<ExamPerformance>> getExamPerformance(std::optional<qint64> systemUserId) = 0;
  // An empty simulator means all; the period is "", "this_week", "this_month" or "this_year".
  virtual QCoro::Task<Result<OverallPerformance>> getOverallPerformance(QString simulator, QString period) = 0;
};
