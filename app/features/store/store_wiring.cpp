#include "features/store/store_wiring.h"

#include "core/data/datasources/database/database.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/storage/preference_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/store/data/datasources/local_store_datasource.h"
#include "features/store/data/datasources/store_materials_remote_data_source.h"
#include "features/store/data/datasources/store_remote_data_source.h"
#include "features/store/data/repositories/store_material_repository_impl.h"
#include "features/store/data/repositories/store_repository_impl.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/widgets/card_gateway_client.h"

void initStore() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<StoreRemoteDataSource>(
      [&locator] { return std::make_shared<StoreRemoteDataSourceImpl>(locator.get<AuthUserDataLocalSource>()); });
  locator.registerFactory<StoreRepository>([&locator] {
    return std::make_shared<StoreRepositoryImpl>(locator.get<ConnectionChecker>(), locator.get<StoreRemoteDataSource>(),
                                                 locator.get<LocalStoreDatasource>());
  });
  registerUseCase<GetStoreData>(locator);
  registerUseCase<GetOrder>(locator);
  registerUseCase<CreateOrder>(locator);
  registerUseCase<VerifyOrder>(locator);
  locator.registerLazySingleton<StoreDataBloc>(
      [&locator] { return std::make_shared<StoreDataBloc>(locator.get<GetStoreData>()); });
  locator.registerLazySingleton<StoreItemCubit>(
      [&locator] { return std::make_shared<StoreItemCubit>(locator.get<LocalStoreDatasource>()); });
  locator.registerLazySingleton<StoreOrderCubit>([&locator] {
    return std::make_shared<StoreOrderCubit>(locator.get<CreateOrder>(), locator.get<GetOrder>(),
                                             locator.get<VerifyOrder>());
  });
  // The card gateway, reached with the build's public key alone.
  locator.registerLazySingleton<CardGateway>([] { return std::make_shared<CardGatewayClient>(); });
  // One copy of the catalogue for the whole process, shared by the repository and the lookups.
  locator.registerLazySingleton<LocalStoreDatasource>(
      [&locator] { return std::make_shared<LocalStoreDatasourceImpl>(locator.get<Database>()); });
  // The cart belongs to the installation: no sign-out reset.
  locator.registerLazySingleton<CartCubit>(
      [&locator] { return std::make_shared<CartCubit>(locator.get<PreferenceStore>()); });
  // A member may see items a guest does not.
  addPostSignInHook([&locator] {
    if (locator.isRegistered<StoreDataBloc>()) locator.get<StoreDataBloc>()->add(FetchStoreData{});
  });
}

void initStoreMaterials() {
  ServiceLocator& locator = serviceLocator();
  // Public calls: they need no session.
  locator.registerFactory<StoreMaterialsRemoteDataSource>(
      [] { return std::make_shared<StoreMaterialsRemoteDataSourceImpl>(); });
  locator.registerFactory<StoreMaterialRepository>([&locator] {
    return std::make_shared<StoreMaterialRepositoryImpl>(locator.get<StoreMaterialsRemoteDataSource>());
  });
  registerUseCase<GetMaterials>(locator);
  registerUseCase<GetUtmeMaterials>(locator);
  locator.registerLazySingleton<StoreMaterialCubit>([&locator] {
    return std::make_shared<StoreMaterialCubit>(locator.get<GetMaterials>(), locator.get<GetUtmeMaterials>());
  });
}
