/*
 * Builds the list of providers that makes the app-wide blocs and cubits readable from views below
 * the root scope. Each entry pairs a type with a callback that asks the service locator for that
 * type, so this code creates no holder itself. buildRootView passes the list to ProviderScope and
 * makes MainApp the scope's child; SplashSetup::fromProviders and signInRootRedirect then read
 * holders through it by type. appMain calls initDependencies before buildRootView, and that order
 * has to stay, because the callbacks can only find what has been registered.
 */
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme_cubit.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/cubit/auth_recovery_cubit.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/cubit/message_cubit.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/cubit/comment_action_cubit.h"
#include "features/comment/presentation/cubit/comment_reply_cubit.h"
#include "features/community_questions/presentation/bloc/my_question_bloc.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "features/my_account/presentation/cubit/connection_cubit.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/ranking/presentation/bloc/ranking_bloc.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/study/presentation/bloc/video_bloc.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/cubit/syllabus_cubit.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/system_user/presentation/bloc/system_user_bloc.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"
#include "shell/di/init_dependencies.h"

// The generic lambda takes its type as a template argument and has no parameter to deduce it from,
// which is why the calls spell out operator()<T>. T is used twice, for the provider and for the
// type asked of the locator, so the two cannot drift apart. The inner lambda captures nothing, so
// the callbacks hold no reference into this function and may outlive it. For AuthBloc the call
// yields Provider::of<AuthBloc> with a callback running serviceLocator().get<AuthBloc>(), the same
// lookup that signInRootRedirect falls back on.
std::vector<Provider> appProviders() {
  // In the fixed order of the app-wide holders; each feature adds its holders as it lands.
  auto lookUp = []<class T>() { return Provider::of<T>([] { return serviceLocator().get<T>(); }); };
  // A braced list is evaluated from left to right, so the vector keeps the written order:
  // AppDataCubit at index 0, AppUserCubit at 1, AuthBloc at 2. A new app-wide holder needs its
  // include, a line here and a registration under the same type in one of the routines
  // initDependencies calls. The compiler can catch only the include: a missing registration shows
  // up when the locator is asked, and a missing line when a view reads the holder. Nothing here
  // filters duplicates, so a type listed twice would give two providers.
  return {
      lookUp.operator()<AppDataCubit>(),
      lookUp.operator()<AppUserCubit>(),
      lookUp.operator()<AuthBloc>(),
      lookUp.operator()<ClassroomCubit>(),
      lookUp.operator()<RankingBloc>(),
      lookUp.operator()<EventBloc>(),
      lookUp.operator()<NewsBloc>(),
      lookUp.operator()<FilterdataCubit>(),
      lookUp.operator()<CartCubit>(),
      lookUp.operator()<AppThemeCubit>(),
      lookUp.operator()<StoreDataBloc>(),
      lookUp.operator()<StoreItemCubit>(),
      lookUp.operator()<QuestionBloc>(),
      lookUp.operator()<ExamCubitCubit>(),
      lookUp.operator()<NovelsBloc>(),
      lookUp.operator()<VideoBloc>(),
      lookUp.operator()<GroupBloc>(),
      lookUp.operator()<GroupDetailsCubit>(),
      lookUp.operator()<CommentBloc>(),
      lookUp.operator()<SchoolQuestionBloc>(),
      lookUp.operator()<MemberAccountCubit>(),
      lookUp.operator()<PastQuestionsCubit>(),
      lookUp.operator()<StoreOrderCubit>(),
      lookUp.operator()<StoreMaterialCubit>(),
      lookUp.operator()<ChatBloc>(),
      lookUp.operator()<MessageCubit>(),
      lookUp.operator()<AppCustomizationCubit>(),
      lookUp.operator()<BrochureCubit>(),
      lookUp.operator()<SyllabusCubit>(),
      lookUp.operator()<SaveQuestionCubit>(),
      lookUp.operator()<ConnectionCubit>(),
      lookUp.operator()<BatchQuestionBloc>(),
      lookUp.operator()<AuthCubit>(),
      lookUp.operator()<BlockCubit>(),
      lookUp.operator()<MyQuestionBloc>(),
      lookUp.operator()<QuickLinkCubit>(),
      lookUp.operator()<NotificationsCubit>(),
      lookUp.operator()<ActionCubit>(),
      lookUp.operator()<AuthRecoveryCubit>(),
      lookUp.operator()<DesktopActiveRouteCubit>(),
      lookUp.operator()<HomePageFeedBloc>(),
      lookUp.operator()<FeaturedGroupBloc>(),
      lookUp.operator()<SystemUserBloc>(),
      lookUp.operator()<SystemUserCubit>(),
      lookUp.operator()<UserActivityBloc>(),
      lookUp.operator()<SubjectsCubit>(),
      lookUp.operator()<ExamSubmitterCubit>(),
      lookUp.operator()<CommentActionCubit>(),
      lookUp.operator()<TopicCubit>(),
      lookUp.operator()<ExamPerformanceCubit>(),
      lookUp.operator()<CommentReplyCubit>(),
  };
}
