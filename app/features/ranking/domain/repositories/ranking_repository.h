/*
 * Sets the asynchronous interface through which the ranking use cases get leaderboard rows and a
 * member's exams without knowing the data source.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/error/failure.h"
#include "features/ranking/domain/entities/ranking.h"

// The leaderboard and a member's recent exams as failure-or-value results.
class RankingRepository {
 public:
  // Virtual, so an implementation is destroyed completely through a pointer to this base.
  virtual ~RankingRepository() = default;
  virtual QCoro::Task<Result<QList<Ranking>>> getRankings(int limit, int offset, QString viewOption,
                                                          std::optional<QString> simulator,
                                                          std::optional<QString> week) = 0;
  virtual QCoro::Task<Result<ExamLogs>> getUserProfile(qint64 id) = 0;
};
