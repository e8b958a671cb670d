/*
 * Registers how the customisation's layers are built, from the data sources up to the state
 * holder. Nothing is built here: each lambda runs when its type is first asked for, and pulls the
 * layer below from the locator. Sources and repository are factories, while the holder is one lazy
 * singleton.
 */
#include "features/customization/customization_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/domain/usecases/get_app_customization.h"
#include "features/customization/domain/usecases/set_app_customization.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"

void initCustomization() {
  ServiceLocator& locator = serviceLocator();
  // Over the app-wide preference store, which it looks up at each call; sign-in stores through it too.
  locator.registerFactory<AppCustomizationLocalDataSource>(
      [] { return std::make_shared<AppCustomizationLocalDataSourceImpl>(); });
  // A public call: it needs no session.
  locator.registerFactory<AppCustomizationRemoteDataSource>(
      [] { return std::make_shared<AppCustomizationRemoteDataSourceImpl>(); });
  // The connection checker is not registered here, so it must be in the locator before the
  // repository is first resolved. Capturing by reference binds to the locator itself, so the
  // lambda stays valid after this function returns.
  locator.registerFactory<AppCustomizationRepository>([&locator] {
    return std::make_shared<AppCustomizationRepositoryImpl>(locator.get<AppCustomizationLocalDataSource>(),
                                                            locator.get<AppCustomizationRemoteDataSource>(),
                                                            locator.get<ConnectionChecker>());
  });
  registerUseCase<GetAppCustomization>(locator);
  registerUseCase<SetAppCustomization>(locator);
  // One shared holder, because it carries the published state and listens for store writes; a
  // factory would give each reader its own copy of both.
  locator.registerLazySingleton<AppCustomizationCubit>([&locator] {
    return std::make_shared<AppCustomizationCubit>(locator.get<GetAppCustomization>(),
                                                   locator.get<SetAppCustomization>());
  });
}
