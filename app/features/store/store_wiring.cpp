#include "features/store/store_wiring.h"

#include "core/data/datasources/database/database.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/session/sign_out_resets.h"
#include "core/state/start_detached.h"
#include "core/storage/preference_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/my_account/domain/usecases/account_lists.h"
#include "features/store/data/datasources/local_store_datasource.h"
#include "features/store/data/datasources/store_materials_remote_data_source.h"
#include "features/store/data/datasources/store_remote_data_source.h"
#include "features/store/data/repositories/store_material_repository_impl.h"
#include "features/store/data/repositories/store_repository_impl.h"
#include "features/store/paid_cart_items.h"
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
  // The member's last order is the member's: the next one at the computer sees none of it.
  locator.registerLazySingleton<StoreOrderCubit>([&locator] {
    auto cubit = std::make_shared<StoreOrderCubit>(locator.get<CreateOrder>(), locator.get<GetOrder>(),
                                                   locator.get<VerifyOrder>());
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
  // The card gateway, reached with the build's public key alone.
  locator.registerLazySingleton<CardGateway>([] { return std::make_shared<CardGatewayClient>(); });
  // One copy of the catalogue for the whole process, shared by the repository and the lookups.
  locator.registerLazySingleton<LocalStoreDatasource>(
      [&locator] { return std::make_shared<LocalStoreDatasourceImpl>(locator.get<Database>()); });
  // The cart belongs to the installation: no sign-out reset. It is checked against the member's
  // paid orders at start and at every sign-in, so that a line paid for without the program
  // hearing of it (closed during the payment) does not stay.
  locator.registerLazySingleton<CartCubit>([&locator] {
    CartCubit::PaidOrders paidOrders = [&locator] {
      // Without the account's orders (a wiring without them) nothing counts as paid.
      if (!locator.isRegistered<AuthUserDataLocalSource>() || !locator.isRegistered<GetAccountOrders>())
        return paidOrderIds(nullptr, nullptr);
      return paidOrderIds(locator.get<AuthUserDataLocalSource>(), locator.get<GetAccountOrders>());
    };
    return std::make_shared<CartCubit>(locator.get<PreferenceStore>(), std::move(paidOrders));
  });
  // A member may see items a guest does not.
  addPostSignInHook([&locator] {
    if (locator.isRegistered<StoreDataBloc>()) locator.get<StoreDataBloc>()->add(FetchStoreData{});
    if (locator.isRegistered<CartCubit>()) {
      const std::shared_ptr<CartCubit> cart = locator.get<CartCubit>();
      startDetached(cart->dropPaidLines(), cart.get(), QStringLiteral("checking the cart against the paid orders"));
    }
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
