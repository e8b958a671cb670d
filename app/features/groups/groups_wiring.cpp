/*
 * Tells the service locator how to build the groups feature, from the data source up to the state
 * holders. The lambdas look up what they need when they run, not when initGroups is called, so an
 * entry may ask for one registered further down. Each state holder also signs up for a reset at
 * sign-out as it is created.
 */
#include "features/groups/groups_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/groups/data/datasources/group_remote_datasource_impl.h"
#include "features/groups/data/repositories/group_repository_impl.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

void initGroups() {
  // The lambdas below keep this reference, so the locator has to outlive every entry.
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<GroupRemoteDatasource>(
      [&locator] { return std::make_shared<GroupRemoteDatasourceImpl>(locator.get<AuthUserDataLocalSource>()); });
  locator.registerFactory<GroupRepository>(
      [&locator] { return std::make_shared<GroupRepositoryImpl>(locator.get<GroupRemoteDatasource>()); });
  registerUseCase<GetGroups>(locator);
  registerUseCase<GetGroup>(locator);
  registerUseCase<GetGroupPage>(locator);
  registerUseCase<GroupAction>(locator);
  registerUseCase<CreateGroup>(locator);
  // A join refreshes the group's row in the groups tab's list as well.
  // Each holder says which groups the member belongs to: all three go with the member at sign-out.
  locator.registerLazySingleton<GroupBloc>([&locator] {
    // The last argument must be the instance the groups tab shows, or a join would refresh a list
    // nobody sees; the singleton registration below provides that.
    auto bloc =
        std::make_shared<GroupBloc>(locator.get<CreateGroup>(), locator.get<GetGroup>(), locator.get<GetGroups>(),
                                    locator.get<GroupAction>(), locator.get<FeaturedGroupBloc>());
    // The callback holds a plain pointer and does not keep the bloc alive; the shared pointer
    // returned below does.
    locator.get<SignOutResets>()->add(bloc.get(), [holder = bloc.get()] { holder->reset(); });
    return bloc;
  });
  locator.registerLazySingleton<GroupDetailsCubit>([&locator] {
    auto cubit = std::make_shared<GroupDetailsCubit>(locator.get<GetGroup>(), locator.get<GetGroupPage>());
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
  // Comes after GroupBloc, which asks for it: that lookup waits until GroupBloc is first built.
  locator.registerLazySingleton<FeaturedGroupBloc>([&locator] {
    auto bloc = std::make_shared<FeaturedGroupBloc>(locator.get<GetGroups>());
    locator.get<SignOutResets>()->add(bloc.get(), [holder = bloc.get()] { holder->reset(); });
    return bloc;
  });
}
