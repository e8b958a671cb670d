/*
 * Hands each ranking request to the remote data source and wraps the task it returns with
 * passThroughTask, which yields the Result.
 */
#include "features/ranking/data/repositories/ranking_repository_impl.h"

#include <utility>

#include "core/network/repository_forms.h"

RankingRepositoryImpl::RankingRepositoryImpl(std::shared_ptr<RankingRemoteDatasource> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<Result<QList<Ranking>>> RankingRepositoryImpl::getRankings(int limit, int offset, QString viewOption,
                                                                       std::optional<QString> simulator,
                                                                       std::optional<QString> week) {
  // The strings and optionals arrive by value and are moved on into the data source call, so none
  // of them may be read here afterwards.
  return passThroughTask(
      remote_->getRankings(limit, offset, std::move(viewOption), std::move(simulator), std::move(week)));
}

QCoro::Task<Result<ExamLogs>> RankingRepositoryImpl::getUserProfile(qint64 id) {
  return passThroughTask(remote_->getUserProfile(id));
}
