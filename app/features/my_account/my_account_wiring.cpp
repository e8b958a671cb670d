#include "features/my_account/my_account_wiring.h"

#include "core/common/cubits/action_cubit.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/domain/usecases/add_friend.h"
#include "features/my_account/domain/usecases/block_user.h"
#include "features/my_account/domain/usecases/un_block_user.h"
#include "features/my_account/domain/usecases/un_friend.h"
#include "features/my_account/presentation/cubit/block_cubit.h"

void initMemberAccount() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<MemberAccountRemoteDatasource>(
      [] { return std::make_shared<MemberAccountRemoteDatasourceImpl>(); });
  locator.registerFactory<MemberAccountRepository>([&locator] {
    return std::make_shared<MemberAccountRepositoryImpl>(locator.get<MemberAccountRemoteDatasource>());
  });
  registerUseCase<AddFriend>(locator);
  registerUseCase<UnFriend>(locator);
  registerUseCase<BlockUser>(locator);
  registerUseCase<UnBlockUser>(locator);
  locator.registerLazySingleton<ActionCubit>(
      [&locator] { return std::make_shared<ActionCubit>(locator.get<AddFriend>(), locator.get<UnFriend>()); });
  locator.registerLazySingleton<BlockCubit>(
      [&locator] { return std::make_shared<BlockCubit>(locator.get<UnBlockUser>(), locator.get<BlockUser>()); });
}
