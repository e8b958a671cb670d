/*
 * Registers the feature as a chain: the data source feeds the repository, the repository feeds the
 * use cases, and these feed the two state holders. Each creator looks up its dependencies when it
 * runs, not at registration, so the session source, the filter cubit and the sign-out resets have
 * to be registered by the time a holder is first asked for.
 */
#include "features/community_questions/community_questions_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/community_questions/data/datasources/school_question_remote_datasource_impl.h"
#include "features/community_questions/data/repositories/school_question_repository_impl.h"
#include "features/community_questions/presentation/bloc/my_question_bloc.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

void initSchoolQuestions() {
  // The creators keep this reference and use it after the function has returned.
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<SchoolQuestionRemoteDatasource>([&locator] {
    return std::make_shared<SchoolQuestionRemoteDatasourceImpl>(locator.get<AuthUserDataLocalSource>());
  });
  locator.registerFactory<SchoolQuestionRepository>([&locator] {
    return std::make_shared<SchoolQuestionRepositoryImpl>(locator.get<SchoolQuestionRemoteDatasource>());
  });
  registerUseCase<GetSchoolQuestions>(locator);
  registerUseCase<CreateQuestion>(locator);
  registerUseCase<GetMyQuestions>(locator);
  // The filter data is the one the filter sheets show: each list reply refreshes its lists.
  locator.registerLazySingleton<SchoolQuestionBloc>([&locator] {
    return std::make_shared<SchoolQuestionBloc>(locator.get<GetSchoolQuestions>(), locator.get<FilterdataCubit>(),
                                                locator.get<CreateQuestion>());
  });
  locator.registerLazySingleton<MyQuestionBloc>([&locator] {
    // Registered inside the creator, so a reset exists only once the holder does. The raw pointer
    // does not keep the holder alive, and the reset must not run after its end.
    auto bloc = std::make_shared<MyQuestionBloc>(locator.get<GetMyQuestions>());
    // The next member on a shared computer does not see these questions.
    locator.get<SignOutResets>()->add(bloc.get(), [holder = bloc.get()] { holder->reset(); });
    return bloc;
  });
}
