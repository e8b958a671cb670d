#include "core/di/core_wiring.h"

#include <kelvora/build_settings.h>
#include <QDir>

#include "core/common/app_data/app_data_remote_data_source.h"
#include "core/common/app_data/app_data_repository.h"
#include "core/common/app_data/app_data_usecase.h"
#include "core/common/app_data/user_profile_usecase.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/router/app_router.h"
#include "core/session/sign_out_resets.h"
#include "core/state/start_detached.h"
#include "core/storage/keychain_secret_store.h"
#include "core/storage/memory_preference_store.h"
#include "core/storage/memory_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme_cubit.h"

void initAppData() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<AppDataRemoteDataSource>([] { return std::make_shared<AppDataRemoteDataSourceImpl>(); });
  locator.registerFactory<AppDataRepository>([&locator] {
    return std::make_shared<AppDataRepositoryImpl>(locator.get<AppDataRemoteDataSource>(),
                                                   locator.get<ConnectionChecker>(),
                                                   locator.get<AppDataLocalDataSource>());
  });
  registerUseCase<AppDataUsecase>(locator);
  registerUseCase<UserProfileUsecase>(locator);
  locator.registerLazySingleton<AppDataCubit>([&locator] {
    auto cubit = std::make_shared<AppDataCubit>(locator.get<AppDataUsecase>(), locator.get<UserProfileUsecase>());
    // The member's profile bundle must not outlive the session.
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] {
      holder->dropProfile();
      // The start-up list that the profile had replaced comes back (the stored copy offline).
      if (std::holds_alternative<AppDataInitial>(holder->state()))
        startDetached(holder->getData(), holder, QStringLiteral("reloading the app data after sign-out"));
    });
    return cubit;
  });
}

void initNotification() {
  // Given nothing: each call builds its own shared client. The counts are the member's: the
  // sidebar's badge goes back to none at sign-out.
  ServiceLocator& locator = serviceLocator();
  locator.registerLazySingleton<NotificationsCubit>([&locator] {
    auto cubit = std::make_shared<NotificationsCubit>();
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
}

void initShared() {
  ServiceLocator& locator = serviceLocator();
  // The builder returns the one shared checker, so every lookup yields the same object.
  locator.registerFactory<ReachabilityChecker>([] { return ReachabilityChecker::shared(); });
  locator.registerLazySingleton<AppUserCubit>([] { return std::make_shared<AppUserCubit>(); });
  locator.registerLazySingleton<DesktopActiveRouteCubit>([] { return std::make_shared<DesktopActiveRouteCubit>(); });
  // The views' navigation is the process's router, which outlives the locator's share of it.
  locator.registerLazySingleton<Navigation>(
      [] { return std::shared_ptr<Navigation>(&AppRouter::instance(), [](Navigation*) {}); });
  // The OS credential store; where the OS has none, a file only this user can read.
  locator.registerLazySingleton<SecretStore>([]() -> std::shared_ptr<SecretStore> {
    const auto folder = applicationSupportFolder();
    if (!folder) {
      qWarning("No application-support folder: the session is kept for this run only");
      return std::make_shared<MemorySecretStore>();
    }
    return std::make_shared<KeychainSecretStore>(QString::fromUtf8(buildSettings::productName),
                                                 QDir(*folder).filePath(QStringLiteral("secrets.json")));
  });
  locator.registerFactory<ConnectionChecker>(
      [&locator] { return std::make_shared<ConnectionCheckerImp>(locator.get<ReachabilityChecker>()); });
  // Over the app-wide preference store, which it looks up at each call.
  locator.registerLazySingleton<AppDataLocalDataSource>([] { return std::make_shared<AppDataLocalDataSourceImpl>(); });
  locator.registerLazySingleton<PreferenceStore>([]() -> std::shared_ptr<PreferenceStore> {
    const auto folder = applicationSupportFolder();
    if (!folder) {
      // Without a folder of its own the run still works; its choices are not kept.
      qWarning("No application-support folder: preferences are kept for this run only");
      return std::make_shared<MemoryPreferenceStore>();
    }
    return std::make_shared<SettingsPreferenceStore>(QDir(*folder).filePath(QStringLiteral("preferences.ini")));
  });
  // The file opens and upgrades on the database's own worker; statements wait for it.
  locator.registerLazySingleton<Database>([] { return std::make_shared<Database>(connect()); });
  // Built in light mode; the stored mode follows once it has been read.
  locator.registerLazySingleton<AppThemeCubit>(
      [&locator] { return makeAppThemeCubit(locator.get<PreferenceStore>()); });
}
