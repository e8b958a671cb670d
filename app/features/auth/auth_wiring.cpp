/*
 * Connects the sign-in feature by handing the service locator a builder for each part. The
 * builders fetch what they need from the locator when they run, so a part may depend on one
 * registered further down or by another feature. Data flows from the remote source and the session
 * store into the repository, and the use cases are handed to the blocs and cubits that drive the
 * pages. The token source is the exception to the registrations: it is installed at once, though
 * it too looks up the session store through a callback.
 */
#include "features/auth/auth_wiring.h"

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/remote_call.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/data/datasources/auth_remote_data_source_impl.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/auth/data/datasources/session_token_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/resend_code.h"
#include "features/auth/domain/usecases/reset_password.h"
#include "features/auth/domain/usecases/reset_password_request.h"
#include "features/auth/domain/usecases/set_contact_profile.h"
#include "features/auth/domain/usecases/set_personal_profile.h"
#include "features/auth/domain/usecases/set_profile_image.h"
#include "features/auth/domain/usecases/set_schooling_profile.h"
#include "features/auth/domain/usecases/set_username.h"
#include "features/auth/domain/usecases/update_email.h"
#include "features/auth/domain/usecases/update_password.h"
#include "features/auth/domain/usecases/user_login.h"
#include "features/auth/domain/usecases/user_sign_up.h"
#include "features/auth/domain/usecases/verify_otp.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/cubit/auth_recovery_cubit.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"

void initAuth() {
  // The builders below capture this reference and run after initAuth has returned, so the locator
  // itself has to outlive everything registered here.
  ServiceLocator& locator = serviceLocator();
  // The session store: the user in the preference store, the token in the secret store.
  locator.registerLazySingleton<AuthUserDataLocalSource>(
      [] { return std::make_shared<AuthUserDataLocalSourceImpl>(); });
  // Every member call, the shared client's included, takes its token from the session store.
  setTokenSource(sessionTokenSource([&locator] { return locator.get<AuthUserDataLocalSource>(); }));
  locator.registerFactory<AuthRemoteDataSource>([] { return std::make_shared<AuthRemoteDataSourceImpl>(); });
  // The repository joins the service calls with two local stores. The customization store is not
  // registered in this function, so it must be in the locator by the time a repository is built.
  locator.registerFactory<AuthRepository>([&locator] {
    return std::make_shared<AuthRepositoryImpl>(locator.get<AuthRemoteDataSource>(),
                                                locator.get<AuthUserDataLocalSource>(),
                                                locator.get<AppCustomizationLocalDataSource>());
  });
  // Filled by the holders that keep member data; run by AuthBloc at sign-out.
  locator.registerLazySingleton<SignOutResets>([] { return std::make_shared<SignOutResets>(); });
  // The helper is given just the type and the locator. A use case that a bloc or cubit below asks
  // for needs its own line here, or the lookup in that builder has nothing to find.
  registerUseCase<UserSignUp>(locator);
  registerUseCase<UserLogin>(locator);
  registerUseCase<SetUsername>(locator);
  registerUseCase<SetPersonalProfile>(locator);
  registerUseCase<SetContactProfile>(locator);
  registerUseCase<SetSchoolingProfile>(locator);
  registerUseCase<SetProfileImage>(locator);
  registerUseCase<ResetPassword>(locator);
  registerUseCase<ResetPasswordRequest>(locator);
  registerUseCase<UpdatePassword>(locator);
  registerUseCase<VerifyOtp>(locator);
  registerUseCase<UpdateEmail>(locator);
  registerUseCase<ResendCode>(locator);
  // AppUserCubit and AppDataCubit come from outside this function and must be registered before
  // the first request for AuthBloc. The arguments follow the constructor's order, in which use
  // cases, cubits and stores are mixed.
  locator.registerLazySingleton<AuthBloc>([&locator] {
    return std::make_shared<AuthBloc>(locator.get<UserSignUp>(), locator.get<UserLogin>(), locator.get<AppUserCubit>(),
                                      locator.get<AuthUserDataLocalSource>(), locator.get<SetUsername>(),
                                      locator.get<SetPersonalProfile>(), locator.get<AppDataCubit>(),
                                      locator.get<SetContactProfile>(), locator.get<SetProfileImage>(),
                                      locator.get<SetSchoolingProfile>(), locator.get<SignOutResets>());
  });
  // The shared views' question "is a member signed in?" is answered by the one AuthBloc.
  locator.registerLazySingleton<SignInState>([&locator] { return locator.get<AuthBloc>(); });
  // Covers the code check and the password changes, while the cubit below takes the changed
  // address and the resent code.
  locator.registerLazySingleton<AuthCubit>([&locator] {
    return std::make_shared<AuthCubit>(locator.get<VerifyOtp>(), locator.get<UpdatePassword>(),
                                       locator.get<ResetPassword>(), locator.get<ResetPasswordRequest>());
  });
  locator.registerLazySingleton<AuthRecoveryCubit>([&locator] {
    return std::make_shared<AuthRecoveryCubit>(locator.get<UpdateEmail>(), locator.get<ResendCode>());
  });
}
