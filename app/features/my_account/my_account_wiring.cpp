/*
 * Registers how the account feature's objects are built, from the data source through the
 * repository and use cases up to the state holders. The lambdas resolve their dependencies from
 * the locator when they run, not when they are registered. SignOutResets is asked for but not
 * registered here, so it must be available before one of the three account holders is first built.
 */
#include "features/my_account/my_account_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/session/sign_out_resets.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/domain/usecases/account_lists.h"
#include "features/my_account/domain/usecases/add_friend.h"
#include "features/my_account/domain/usecases/block_user.h"
#include "features/my_account/domain/usecases/un_block_user.h"
#include "features/my_account/domain/usecases/un_friend.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "features/my_account/presentation/cubit/connection_cubit.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"

void initMemberAccount() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<MemberAccountRemoteDatasource>(
      [] { return std::make_shared<MemberAccountRemoteDatasourceImpl>(); });
  // locator is a reference, so [&locator] refers to the object that serviceLocator() returned and
  // not to a local of this function; that object must outlive the stored lambdas.
  locator.registerFactory<MemberAccountRepository>([&locator] {
    return std::make_shared<MemberAccountRepositoryImpl>(locator.get<MemberAccountRemoteDatasource>());
  });
  registerUseCase<GetAccountGroups>(locator);
  registerUseCase<GetAccountOrders>(locator);
  registerUseCase<GetAccountReminders>(locator);
  registerUseCase<GetAccountMaterials>(locator);
  registerUseCase<GetBlockedUsers>(locator);
  registerUseCase<GetConnections>(locator);
  registerUseCase<AddFriend>(locator);
  registerUseCase<UnFriend>(locator);
  registerUseCase<BlockUser>(locator);
  registerUseCase<UnBlockUser>(locator);
  // ActionCubit keeps only the state of the last follow or unfollow, no member lists, and gets no
  // sign-out reset here.
  locator.registerLazySingleton<ActionCubit>(
      [&locator] { return std::make_shared<ActionCubit>(locator.get<AddFriend>(), locator.get<UnFriend>()); });
  // The three account holders keep the member's lists: the next person at a shared computer
  // starts from their first states, and a reply to the last member's request is dropped.
  locator.registerLazySingleton<ConnectionCubit>([&locator] {
    auto cubit = std::make_shared<ConnectionCubit>(locator.get<GetConnections>());
    // The reset captures a bare pointer, so it does not keep the cubit alive and must not run once
    // the cubit is destroyed. Adding it while the cubit is built means that a cubit nobody asked
    // for has no reset to run.
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
  locator.registerLazySingleton<MemberAccountCubit>([&locator] {
    auto cubit =
        std::make_shared<MemberAccountCubit>(locator.get<GetAccountGroups>(), locator.get<GetAccountMaterials>(),
                                             locator.get<GetAccountOrders>(), locator.get<GetAccountReminders>());
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
  locator.registerLazySingleton<BlockCubit>([&locator] {
    auto cubit = std::make_shared<BlockCubit>(locator.get<GetBlockedUsers>(), locator.get<UnBlockUser>(),
                                              locator.get<BlockUser>());
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
}
