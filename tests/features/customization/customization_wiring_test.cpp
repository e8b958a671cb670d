// The customisation's registrations: lifetimes, keys, and the holder's place among the providers.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "core/di/init_dependencies.h"
#include "core/di/service_locator.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/theme/app_theme_cubit.h"
#include "customization_fixture.h"

namespace {

// Looks up the customisation types in the service locator and compares the results. Two lookups of
// the cubit must give one object, while two lookups of a data source, the repository or a use case
// must differ. The cubit must still be in its initial state. The last part reads the type of each
// application provider in turn and compares positions in that list.
TEST(CustomizationWiring, HolderIsASingletonAndItsPartsFactories) {
  ServiceLocator& locator = serviceLocator();
  // The locator may already be filled when this test starts, so registration runs only when the
  // cubit is missing.
  if (!locator.isRegistered<AppCustomizationCubit>()) initDependencies();

  EXPECT_EQ(locator.get<AppCustomizationCubit>(), locator.get<AppCustomizationCubit>());
  EXPECT_NE(locator.get<AppCustomizationLocalDataSource>(), locator.get<AppCustomizationLocalDataSource>());
  EXPECT_NE(locator.get<AppCustomizationRemoteDataSource>(), locator.get<AppCustomizationRemoteDataSource>());
  EXPECT_NE(locator.get<AppCustomizationRepository>(), locator.get<AppCustomizationRepository>());
  EXPECT_NE(locator.get<GetAppCustomization>(), locator.get<GetAppCustomization>());
  EXPECT_NE(locator.get<SetAppCustomization>(), locator.get<SetAppCustomization>());
  // Only interfaces are keys.
  EXPECT_FALSE(locator.isRegistered<AppCustomizationLocalDataSourceImpl>());
  EXPECT_FALSE(locator.isRegistered<AppCustomizationRepositoryImpl>());
  EXPECT_FALSE(locator.isRegistered<AppCustomizationRemoteDataSourceImpl>());
  EXPECT_EQ(std::get<AppCustomizationInitial>(locator.get<AppCustomizationCubit>()->state()),
            (AppCustomizationInitial{nullptr, false}));

  // Provided once, after the theme holder and before the notification holder.
  std::vector<std::type_index> order;
  for (const Provider& provider : appProviders()) order.push_back(provider.type);
  EXPECT_EQ(std::count(order.begin(), order.end(), std::type_index(typeid(AppCustomizationCubit))), 1);
  // Position of a type in the list, or the list's size when the type is absent.
  const auto at = [&order](const std::type_info& type) {
    return std::find(order.begin(), order.end(), std::type_index(type)) - order.begin();
  };
  EXPECT_LT(at(typeid(AppThemeCubit)), at(typeid(AppCustomizationCubit)));
  EXPECT_LT(at(typeid(AppCustomizationCubit)), at(typeid(NotificationsCubit)));
}

}  // namespace
