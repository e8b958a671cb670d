#pragma once

// The leaderboard stack against the demo leaderboard of the fake service: the real data source,
// repository, use cases and holder over real HTTP on loopback.

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "fake_service/ranking_routes.h"
#include "features/ranking/data/datasources/ranking_remote_datasource.h"
#include "features/ranking/data/repositories/ranking_repository_impl.h"
#include "features/ranking/presentation/bloc/ranking_bloc.h"
#include "support/await.h"
#include "support/service_with_probes.h"

// The real repository, counting the replies that came back, so that a test can tell when a
// reply it let go has reached the holder.
class CountingRankingRepository : public RankingRepository {
 public:
  std::shared_ptr<RankingRepository> inner =
      std::make_shared<RankingRepositoryImpl>(std::make_shared<RankingRemoteDatasourceImpl>());
  std::shared_ptr<int> answered = std::make_shared<int>(0);

  QCoro::Task<Result<QList<Ranking>>> getRankings(int limit, int offset, QString viewOption,
                                                  std::optional<QString> simulator,
                                                  std::optional<QString> week) override {
    return count(inner->getRankings(limit, offset, std::move(viewOption), std::move(simulator), std::move(week)),
                 answered);
  }
  QCoro::Task<Result<ExamLogs>> getUserProfile(qint64 id) override {
    return count(inner->getUserProfile(id), answered);
  }

 private:
  template <class T>
  static QCoro::Task<T> count(QCoro::Task<T> task, std::shared_ptr<int> answered) {
    T result = co_await std::move(task);
    ++*answered;
    co_return result;
  }
};

struct RankingFixture : ServiceWithProbes {
  RankingRoutes routes{service};
  std::shared_ptr<CountingRankingRepository> repository = std::make_shared<CountingRankingRepository>();

  int answered() const { return *repository->answered; }

  std::unique_ptr<RankingBloc> rankingBloc() const {
    return std::make_unique<RankingBloc>(std::make_shared<GetRanking>(repository),
                                         std::make_shared<GetRankingProfile>(repository));
  }

  // The request targets the service received for the leaderboard, in order.
  std::vector<std::string> rankingTargets() const {
    std::vector<std::string> found;
    for (const RecordedRequest& request : service.requests())
      if (request.path == RankingRoutes::kRankingPath) found.push_back(request.target);
    return found;
  }
};

// Waits, for at most a generous bound, until the condition holds; the tests assert on what
// happened, never on how long it took.
template <class Condition>
bool eventually(Condition condition) {
  return QTest::qWaitFor(condition, 20000);
}
