/*
 * Registers the activity feature's layers with the service locator, each creating lambda fetching
 * the layer below it by interface. Those lambdas resolve their dependencies when they run, not
 * when they are registered.
 */
#include "features/user_activity/user_activity_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/user_activity/data/datasources/remote_activity_datasource_impl.h"
#include "features/user_activity/data/repositories/activity_repository_impl.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"

void initUserActivity() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<RemoteActivityDatasource>(
      [&locator] { return std::make_shared<RemoteActivityDatasourceImpl>(locator.get<AuthUserDataLocalSource>()); });
  locator.registerFactory<ActivityRepository>(
      [&locator] { return std::make_shared<ActivityRepositoryImpl>(locator.get<RemoteActivityDatasource>()); });
  registerUseCase<GetActivityStat>(locator);
  registerUseCase<GetActivities>(locator);
  // It holds the last member's activity: the next person at a shared computer must not see it.
  locator.registerLazySingleton<UserActivityBloc>([&locator] {
    auto bloc = std::make_shared<UserActivityBloc>(locator.get<GetActivityStat>(), locator.get<GetActivities>());
    // The reset is added only when the bloc is created, so a bloc never asked for has nothing to
    // clear. It captures a plain pointer and so relies on the locator keeping the singleton alive.
    locator.get<SignOutResets>()->add(bloc.get(), [holder = bloc.get()] { holder->reset(); });
    return bloc;
  });
}
