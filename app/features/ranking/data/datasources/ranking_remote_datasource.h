#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "features/ranking/domain/entities/ranking.h"

// The leaderboard calls of the service; each raises ServerException on failure.
class RankingRemoteDatasource {
 public:
  virtual ~RankingRemoteDatasource() = default;
  virtual QCoro::Task<QList<Ranking>> getRankings(int limit, int offset, QString viewOption,
                                                  std::optional<QString> simulator, std::optional<QString> week) = 0;
  virtual QCoro::Task<ExamLogs> getUserProfile(qint64 id) = 0;
};

// Public calls without any header: the envelope test, "No internet connection" on a socket
// failure, and "Unexpected Error" for a reply that cannot be read.
class RankingRemoteDatasourceImpl : public RankingRemoteDatasource {
 public:
  QCoro::Task<QList<Ranking>> getRankings(int limit, int offset, QString viewOption, std::optional<QString> simulator,
                                          std::optional<QString> week) override;
  QCoro::Task<ExamLogs> getUserProfile(qint64 id) override;
};
