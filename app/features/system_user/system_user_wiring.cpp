/*
 * Tells the service locator how to build the system-user feature, from its store up to the holders
 * the widgets use. The factories nest: the repository asks for the datasource, which asks for the
 * Database, and the bloc asks for the use cases and the cubit. The lambdas look their parts up
 * when they run, so the Database and SignOutResets need to be registered by the time something is
 * first resolved, not when this function is called.
 */
#include "features/system_user/system_user_wiring.h"

#include "core/data/datasources/database/database.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/session/sign_out_resets.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "features/system_user/data/repositories/system_user_repository_impl.h"
#include "features/system_user/domain/usecases/check_system_user_password.h"
#include "features/system_user/domain/usecases/create_system_user.h"
#include "features/system_user/domain/usecases/get_active_system_user.h"
#include "features/system_user/domain/usecases/get_system_users.h"
#include "features/system_user/domain/usecases/login_system_user.h"
#include "features/system_user/domain/usecases/remove_system_user.h"
#include "features/system_user/domain/usecases/update_system_user.h"
#include "features/system_user/presentation/bloc/system_user_bloc.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"

void initSystemUser() {
  ServiceLocator& locator = serviceLocator();
  // The lambdas capture `locator` by reference, which binds to the object serviceLocator()
  // returned and not to the local name, so they stay valid after this function returns.
  locator.registerFactory<LocalSystemUserDatasources>(
      [&locator] { return std::make_shared<LocalSystemUserDatasourcesImpl>(locator.get<Database>()); });
  locator.registerFactory<SystemUserRepository>(
      [&locator] { return std::make_shared<SystemUserRepositoryImpl>(locator.get<LocalSystemUserDatasources>()); });
  registerUseCase<CreateSystemUser>(locator);
  registerUseCase<LoginSystemUser>(locator);
  registerUseCase<UpdateSystemUser>(locator);
  registerUseCase<RemoveSystemUser>(locator);
  registerUseCase<GetSystemUsers>(locator);
  registerUseCase<GetActiveSystemUser>(locator);
  registerUseCase<CheckSystemUserPassword>(locator);
  // In memory only: each run starts with no system user signed in. A member's sign-out ends it too,
  // so that the next student on a shared computer never sits an exam filed under the last one.
  locator.registerLazySingleton<SystemUserCubit>([&locator] {
    auto cubit = std::make_shared<SystemUserCubit>();
    // The reset holds a raw pointer, so the callback does not keep the cubit alive. It is added
    // when the cubit is built; before that there is no signed-in user to clear.
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->signOut(); });
    return cubit;
  });
  // The arguments follow the constructor's order. The cubit comes from its singleton registration,
  // so the bloc works on the same holder that the sign-out reset clears.
  locator.registerLazySingleton<SystemUserBloc>([&locator] {
    return std::make_shared<SystemUserBloc>(locator.get<CreateSystemUser>(), locator.get<GetActiveSystemUser>(),
                                            locator.get<GetSystemUsers>(), locator.get<LoginSystemUser>(),
                                            locator.get<RemoveSystemUser>(), locator.get<UpdateSystemUser>(),
                                            locator.get<SystemUserCubit>(), locator.get<CheckSystemUserPassword>());
  });
}
