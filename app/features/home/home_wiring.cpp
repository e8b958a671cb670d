#include "features/home/home_wiring.h"

#include "core/di/service_locator.h"
#include "core/storage/preference_store.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"

void initQuickLinks() {
  ServiceLocator& locator = serviceLocator();
  locator.registerLazySingleton<QuickLinkCubit>(
      [&locator] { return std::make_shared<QuickLinkCubit>(locator.get<PreferenceStore>()); });
}
