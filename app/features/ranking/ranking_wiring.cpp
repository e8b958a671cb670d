/*
 * Wires the leaderboard's chain into the service locator: the bloc takes its two use cases from it
 * and the repository takes the remote data source, each through a get made when the registered
 * lambda runs.
 */
#include "features/ranking/ranking_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "features/ranking/data/datasources/ranking_remote_datasource.h"
#include "features/ranking/data/repositories/ranking_repository_impl.h"
#include "features/ranking/domain/usecases/get_ranking.h"
#include "features/ranking/domain/usecases/get_ranking_profile.h"
#include "features/ranking/presentation/bloc/ranking_bloc.h"

void initRanking() {
  ServiceLocator& locator = serviceLocator();
  // Public calls: they need no session.
  locator.registerFactory<RankingRemoteDatasource>([] { return std::make_shared<RankingRemoteDatasourceImpl>(); });
  // The capture refers to the locator object, not to the local reference, so the lambda can
  // outlive this call.
  locator.registerFactory<RankingRepository>(
      [&locator] { return std::make_shared<RankingRepositoryImpl>(locator.get<RankingRemoteDatasource>()); });
  registerUseCase<GetRanking>(locator);
  registerUseCase<GetRankingProfile>(locator);
  locator.registerLazySingleton<RankingBloc>([&locator] {
    return std::make_shared<RankingBloc>(locator.get<GetRanking>(), locator.get<GetRankingProfile>());
  });
}
