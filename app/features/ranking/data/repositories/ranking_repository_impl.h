/*
 * Declares the ranking repository that answers both of its calls from one remote data source.
 */
#pragma once

#include <memory>

#include "features/ranking/data/datasources/ranking_remote_datasource.h"
#include "features/ranking/domain/repositories/ranking_repository.h"

// Passes the data source's results on; a ServerException becomes a Failure with its message.
class RankingRepositoryImpl : public RankingRepository {
 public:
  explicit RankingRepositoryImpl(std::shared_ptr<RankingRemoteDatasource> remote);

  QCoro::Task<Result<QList<Ranking>>> getRankings(int limit, int offset, QString viewOption,
                                                  std::optional<QString> simulator,
                                                  std::optional<QString> week) override;
  QCoro::Task<Result<ExamLogs>> getUserProfile(qint64 id) override;

 private:
  // Shared ownership, moved in by the constructor; both calls dereference it without a check, so
  // it must not be null.
  std::shared_ptr<RankingRemoteDatasource> remote_;
};
