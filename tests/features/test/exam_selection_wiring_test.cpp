// The exam set-up's registrations: its two app-wide holders are singletons, its use cases
// factories, and each holder is provided once, in its place among the providers.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "core/di/init_dependencies.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme_cubit.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/test/domain/usecases/get_exam_year.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "support/temp_dir.h"

namespace {

TEST(ExamSetupWiring, HoldersAreSingletonsUseCasesFactoriesAndProvidersInOrder) {
  TestDir dir;  // the database the holders reach lives in a temporary data folder
  ServiceLocator& locator = serviceLocator();
  if (!locator.isRegistered<ClassroomCubit>()) initDependencies();

  EXPECT_EQ(locator.get<ClassroomCubit>(), locator.get<ClassroomCubit>());
  EXPECT_EQ(locator.get<QuestionBloc>(), locator.get<QuestionBloc>());
  EXPECT_NE(locator.get<GetRandomQuestions>(), locator.get<GetRandomQuestions>());
  EXPECT_NE(locator.get<GetWaecNecoQuestions>(), locator.get<GetWaecNecoQuestions>());
  EXPECT_NE(locator.get<GetExamYear>(), locator.get<GetExamYear>());
  EXPECT_EQ(locator.get<ClassroomCubit>()->setUp().mode, ExamMode::jambPractice());

  std::vector<std::type_index> order;
  for (const Provider& provider : appProviders()) order.push_back(provider.type);
  const auto at = [&order](const std::type_info& type) {
    EXPECT_EQ(std::count(order.begin(), order.end(), std::type_index(type)), 1) << type.name();
    return std::find(order.begin(), order.end(), std::type_index(type)) - order.begin();
  };
  // 4th and 13th of the app-wide holders.
  EXPECT_LT(at(typeid(AuthBloc)), at(typeid(ClassroomCubit)));
  EXPECT_LT(at(typeid(ClassroomCubit)), at(typeid(AppThemeCubit)));
  EXPECT_LT(at(typeid(AppThemeCubit)), at(typeid(QuestionBloc)));
  EXPECT_LT(at(typeid(QuestionBloc)), at(typeid(ExamCubitCubit)));
}

}  // namespace
