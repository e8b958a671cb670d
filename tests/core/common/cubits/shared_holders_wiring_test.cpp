// The wiring of the start-up data pieces and the shared holders: lifetimes and provider order.
#include <gtest/gtest.h>

#include <typeindex>

#include "core/common/app_data/app_data_repository.h"
#include "core/common/cubits/action_cubit.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/exam_submitter_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/di/init_dependencies.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme_cubit.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/cubit/auth_recovery_cubit.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/system_user/presentation/bloc/system_user_bloc.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"

namespace {

// Asks the locator twice for each type: equal results mean one shared instance, different results
// mean a new object per request. Both results exist while they are compared, so a factory cannot
// appear to be a singleton because a freed address was used again.
TEST(SharedHoldersWiring, HoldersAreSingletonsAndTheirPartsFactories) {
  ServiceLocator& locator = serviceLocator();
  // Registration is skipped when AppDataCubit is already known, so the test works both alone and
  // after another test in the same process has set up the locator. AppDataCubit stands for the
  // whole set here.
  if (!locator.isRegistered<AppDataCubit>()) initDependencies();

  EXPECT_EQ(locator.get<AppDataCubit>(), locator.get<AppDataCubit>());
  EXPECT_EQ(locator.get<AppUserCubit>(), locator.get<AppUserCubit>());
  EXPECT_EQ(locator.get<ActionCubit>(), locator.get<ActionCubit>());
  EXPECT_EQ(locator.get<NotificationsCubit>(), locator.get<NotificationsCubit>());
  EXPECT_EQ(locator.get<ExamSubmitterCubit>(), locator.get<ExamSubmitterCubit>());
  EXPECT_EQ(locator.get<AppDataLocalDataSource>(), locator.get<AppDataLocalDataSource>());
  EXPECT_NE(locator.get<AppDataRepository>(), locator.get<AppDataRepository>());
  EXPECT_NE(locator.get<AppDataUsecase>(), locator.get<AppDataUsecase>());
  // Only interfaces are keys.
  EXPECT_FALSE(locator.isRegistered<AppDataRepositoryImpl>());
  // Implementations are reached through their interface; asking for the concrete type is not
  // supported, so code must depend on AppDataLocalDataSource and not on its Impl class.
  EXPECT_FALSE(locator.isRegistered<AppDataLocalDataSourceImpl>());

  // Holds type_index values because type_info objects cannot be copied into a vector. The
  // comparison below covers length and order, so adding, removing or moving an app-wide provider
  // requires the same change in the expected list.
  std::vector<std::type_index> order;
  // Only the type key of each provider is looked at; the order in which appProviders() returns
  // them is what is under test.
  for (const Provider& provider : appProviders()) order.push_back(provider.type);
  // The fixed order of the app-wide holders, of those that exist so far.
  EXPECT_EQ(order,
            (std::vector<std::type_index>{
                typeid(AppDataCubit), typeid(AppUserCubit), typeid(AuthBloc), typeid(ClassroomCubit),
                typeid(AppThemeCubit), typeid(QuestionBloc), typeid(ExamCubitCubit), typeid(AppCustomizationCubit),
                typeid(SaveQuestionCubit), typeid(BatchQuestionBloc), typeid(AuthCubit), typeid(NotificationsCubit),
                typeid(ActionCubit), typeid(AuthRecoveryCubit), typeid(DesktopActiveRouteCubit),
                typeid(SystemUserBloc), typeid(SystemUserCubit), typeid(SubjectsCubit), typeid(ExamSubmitterCubit),
                typeid(ExamPerformanceCubit)}));
}

}  // namespace
