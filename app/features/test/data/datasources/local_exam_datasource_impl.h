#pragma once

#include <QDateTime>
#include <memory>
#include <vector>

#include "core/data/datasources/database/database.h"
#include "features/test/data/datasources/local_exam_datasource.h"

// The exam log over the shared database: writing a scored exam, the result pages' reads and the
// performance computations.
class LocalExamDatasourceImpl : public LocalExamDatasource {
 public:
  static inline const QString kHistoryCleared = QStringLiteral("Exam history cleared successfully.");
  static inline const QString kUnknownError = QStringLiteral("Unknown Error");

  explicit LocalExamDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}

  // The exam_log table.
  const ExamLogTable& table() const { return database_->examLog(); }

  QCoro::Task<bool> logExam(ExamSummary summary) override;
  QCoro::Task<ExamLogEntity> getExamLog(qint64 id) override;
  QCoro::Task<double> getKelvoraPoints() override;
  QCoro::Task<QList<ExamLogEntity>> getExamHistory(std::optional<qint64> systemUserId) override;
  QCoro::Task<QString> clearExamHistory() override;
  QCoro::Task<ExamCorrection> getExamCorrections(qint64 id) override;
  QCoro::Task<ExamPerformance> getExamPerformance(std::optional<qint64> systemUserId) override;
  QCoro::Task<OverallPerformance> getOverallPerformance(QString simulator, QString period) override;

  // The logs newest first, of one simulator and/or one system user when given.
  QCoro::Task<std::vector<ExamLogData>> fetchRecordsBySimulator(std::optional<qint64> systemUserId,
                                                                std::optional<QString> simulator = std::nullopt);
  // One point per log in stored order: its percentage of correct answers over every question.
  QCoro::Task<QList<LineChartPoint>> generateLineChartData(std::optional<qint64> systemUserId);
  // The average 400-point score of the simulator's logs that have subject rows; none without such logs.
  QCoro::Task<std::optional<JambAverageResult>> getAverageJambScore(QString simulator,
                                                                    std::optional<qint64> systemUserId);
  // Correct answers over objective questions, in percent; none when nothing matches.
  QCoro::Task<std::optional<double>> getPercentageAverage(std::optional<qint64> systemUserId,
                                                          std::optional<QString> simulator);

  // A comma list of integers; an item that is not one throws DatabaseException. "" gives none.
  static QList<qint64> stringToArray(const QString& text);
  // Where "this_week", "this_month" or "this_year" begins, seen at `now`; none for any other period.
  static std::optional<QDateTime> periodStart(const QString& period, const QDateTime& now);
  // The points of a challenge result: the mean challenge score plus the bonus for their number.
  static double kelvoraPoints(qint64 challengeLogs, qint64 scoreSum);

 private:
  // The reads themselves; the public forms turn any error into the store's failure text.
  QCoro::Task<ExamLogEntity> readExamLog(qint64 id);
  QCoro::Task<double> readKelvoraPoints();
  QCoro::Task<QList<ExamLogEntity>> readExamHistory(std::optional<qint64> systemUserId);
  QCoro::Task<ExamCorrection> readExamCorrections(qint64 id);
  QCoro::Task<ExamPerformance> readExamPerformance(std::optional<qint64> systemUserId);
  QCoro::Task<OverallPerformance> readOverallPerformance(QString simulator, QString period);

  std::shared_ptr<Database> database_;
};
