#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "features/test/domain/entities/exam_correction.h"
#include "features/test/domain/entities/exam_log_entity.h"
#include "features/test/domain/entities/exam_performance.h"
#include "features/test/domain/entities/exam_summary.h"

// The local exam log: one exam_log row per finished exam and one exam_subject_log row per subject.
// Every failure, of a write or a read, is a ServerException("Unknown Error", 400).
class LocalExamDatasource {
 public:
  virtual ~LocalExamDatasource() = default;

  // Writes the exam row and its subject rows in one transaction.
  virtual QCoro::Task<bool> logExam(ExamSummary summary) = 0;
  // With its subject rows and the challenge points, without user; 0 = the newest log.
  virtual QCoro::Task<ExamLogEntity> getExamLog(qint64 id) = 0;
  virtual QCoro::Task<double> getKelvoraPoints() = 0;
  // Newest first, each with its subject rows and system user (none when that user was removed).
  virtual QCoro::Task<QList<ExamLogEntity>> getExamHistory(std::optional<qint64> systemUserId) = 0;
  // Empties both tables in one transaction; answers "Exam history cleared successfully.".
  virtual QCoro::Task<QString> clearExamHistory() = 0;
  virtual QCoro::Task<ExamCorrection> getExamCorrections(qint64 id) = 0;
  virtual QCoro::Task<ExamPerformance> getExamPerformance(std::optional<qint64> systemUserId) = 0;
  virtual QCoro::Task<OverallPerformance> getOverallPerformance(QString simulator, QString period) = 0;
};
