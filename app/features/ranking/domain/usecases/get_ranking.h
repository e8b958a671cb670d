/*
 * Fetches one leaderboard page by forwarding the caller's offset and filters to the repository
 * with a fixed page size.
 */
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/ranking/domain/repositories/ranking_repository.h"

struct GetRankingParams {
  int limit = 22;
  int offset = 0;
  QString viewOption;
  std::optional<QString> simulator;
  std::optional<QString> week;
};

// One page of a leaderboard; the page size is always 22, whatever the caller's limit.
class GetRanking : public UseCase<QList<Ranking>, GetRankingParams> {
 public:
  // RankingBloc takes its own page size from this value, so its offsets of (page - 1) * 22 stay in
  // step: page 3 starts at 44.
  static constexpr int kPageSize = 22;

  explicit GetRanking(std::shared_ptr<RankingRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<Ranking>>> call(GetRankingParams params) override {
    // params is this call's own copy, so its strings can be moved out; params.limit is not read.
    return repository_->getRankings(kPageSize, params.offset, std::move(params.viewOption), std::move(params.simulator),
                                    std::move(params.week));
  }

 private:
  std::shared_ptr<RankingRepository> repository_;
};
