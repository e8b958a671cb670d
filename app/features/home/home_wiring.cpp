/*
 * Tells the service locator how to make the home feature's objects. The callbacks take what they
 * need from the locator when they run, so the source, the repository and the bloc find their
 * dependencies by type and not by the order of the lines here.
 */
#include "features/home/home_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/session/sign_out_resets.h"
#include "core/storage/preference_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/data/repositories/home_repository_impl.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"

void initQuickLinks() {
  ServiceLocator& locator = serviceLocator();
  locator.registerLazySingleton<QuickLinkCubit>(
      [&locator] { return std::make_shared<QuickLinkCubit>(locator.get<PreferenceStore>()); });
}

void initFeeds() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<HomeRemoteDataSource>(
      [&locator] { return std::make_shared<HomeRemoteDataSourceImpl>(locator.get<AuthUserDataLocalSource>()); });
  locator.registerFactory<HomeRepository>(
      [&locator] { return std::make_shared<HomeRepositoryImpl>(locator.get<HomeRemoteDataSource>()); });
  registerUseCase<GetHomePageFeed>(locator);
  // The feed is composed for the member: it goes with the member at sign-out.
  locator.registerLazySingleton<HomePageFeedBloc>([&locator] {
    auto bloc = std::make_shared<HomePageFeedBloc>(locator.get<GetHomePageFeed>());
    // The reset is registered as the bloc is made, so a bloc that was not asked for has nothing to
    // reset. The callback holds a raw pointer and does not keep the bloc alive; the pointer must
    // stay valid while the reset can run.
    locator.get<SignOutResets>()->add(bloc.get(), [holder = bloc.get()] { holder->reset(); });
    return bloc;
  });
}
