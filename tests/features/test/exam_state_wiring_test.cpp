// The exam's registrations: the three app-wide holders are singletons and their parts
// factories, and each holder is provided once, in its place among the providers.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

#include "core/common/cubits/exam_submitter_cubit.h"
#include "core/di/init_dependencies.h"
#include "core/di/service_locator.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/test/data/datasources/local_exam_datasource.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"

namespace {

TEST(ExamStateWiring, HoldersAreSingletonsAndTheirPartsFactories) {
  ServiceLocator& locator = serviceLocator();
  if (!locator.isRegistered<ExamCubitCubit>()) initDependencies();

  EXPECT_EQ(locator.get<ExamCubitCubit>(), locator.get<ExamCubitCubit>());
  EXPECT_EQ(locator.get<ExamPerformanceCubit>(), locator.get<ExamPerformanceCubit>());
  EXPECT_EQ(locator.get<SaveQuestionCubit>(), locator.get<SaveQuestionCubit>());
  EXPECT_NE(locator.get<LocalExamDatasource>(), locator.get<LocalExamDatasource>());
  EXPECT_NE(locator.get<ExamRepository>(), locator.get<ExamRepository>());
  EXPECT_NE(locator.get<LogExam>(), locator.get<LogExam>());
  EXPECT_NE(locator.get<SaveQuestion>(), locator.get<SaveQuestion>());
  EXPECT_EQ(locator.get<ExamCubitCubit>()->publishRule(), PublishRule::Every);

  std::vector<std::type_index> order;
  for (const Provider& provider : appProviders()) order.push_back(provider.type);
  const auto at = [&order](const std::type_info& type) {
    EXPECT_EQ(std::count(order.begin(), order.end(), std::type_index(type)), 1) << type.name();
    return std::find(order.begin(), order.end(), std::type_index(type)) - order.begin();
  };
  // 14th, 30th and 50th of the app-wide holders: around the customisation and the submitter.
  EXPECT_LT(at(typeid(ExamCubitCubit)), at(typeid(AppCustomizationCubit)));
  EXPECT_LT(at(typeid(AppCustomizationCubit)), at(typeid(SaveQuestionCubit)));
  EXPECT_LT(at(typeid(ExamSubmitterCubit)), at(typeid(ExamPerformanceCubit)));
}

}  // namespace
