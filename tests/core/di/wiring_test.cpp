// The application's wiring: each key with its lifetime (app-wide holders are singletons, their
// parts factories, implementations no keys), how the holders start, and the providers' order.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <typeindex>
#include <vector>

#include "core/apis/ai_explanation_store.h"
#include "core/common/app_data/app_data_repository.h"
#include "core/common/app_data/app_data_usecase.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/get_subjects.h"
#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/customization/customization_view.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/filters/filter_choices.h"
#include "core/network/remote_call.h"
#include "core/router/app_router.h"
#include "core/session/member_session.h"
#include "core/session/sign_out_resets.h"
#include "core/storage/secret_store.h"
#include "core/theme/app_theme_cubit.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/user_login.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/cubit/auth_recovery_cubit.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/chat/data/datasources/remote_chat_data_source_impl.h"
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/domain/usecases/get_messages.h"
#include "features/chat/domain/usecases/send_message.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/cubit/message_cubit.h"
#include "features/comment/data/datasources/comment_remote_datasource.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/domain/usecases/get_replies.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/cubit/comment_action_cubit.h"
#include "features/comment/presentation/cubit/comment_reply_cubit.h"
#include "features/community_questions/data/datasources/school_question_remote_datasource_impl.h"
#include "features/community_questions/data/repositories/school_question_repository_impl.h"
#include "features/community_questions/presentation/bloc/my_question_bloc.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/events/data/datasources/remote_event_datasource.h"
#include "features/events/data/repositories/event_repository_impl.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/groups/data/datasources/group_remote_datasource_impl.h"
#include "features/groups/data/repositories/group_repository_impl.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "features/my_account/presentation/cubit/connection_cubit.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/ranking/data/datasources/ranking_remote_datasource.h"
#include "features/ranking/data/repositories/ranking_repository_impl.h"
#include "features/ranking/domain/usecases/get_ranking.h"
#include "features/ranking/domain/usecases/get_ranking_profile.h"
#include "features/ranking/presentation/bloc/ranking_bloc.h"
#include "features/store/data/datasources/local_store_datasource.h"
#include "features/store/data/datasources/store_materials_remote_data_source.h"
#include "features/store/data/datasources/store_remote_data_source.h"
#include "features/store/data/repositories/store_material_repository_impl.h"
#include "features/store/data/repositories/store_repository_impl.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/study/data/datasources/local_novel_datasource.h"
#include "features/study/data/datasources/past_question_local_datasource.h"
#include "features/study/data/datasources/past_question_remote_datasource.h"
#include "features/study/data/datasources/remote_novel_datasource.h"
#include "features/study/data/datasources/remote_video_datasource.h"
#include "features/study/domain/repositories/video_repository.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/study/presentation/bloc/video_bloc.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/cubit/syllabus_cubit.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/system_user/presentation/bloc/system_user_bloc.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/data/datasources/local_exam_datasource.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/domain/usecases/get_exam_year.h"
#include "features/test/domain/usecases/get_new_questions.h"
#include "features/test/domain/usecases/get_random_questions.h"
#include "features/test/domain/usecases/get_topics.h"
#include "features/test/domain/usecases/get_waec_neco_questions.h"
#include "features/test/domain/usecases/log_exam.h"
#include "features/test/domain/usecases/save_question.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/user_activity/data/datasources/remote_activity_datasource_impl.h"
#include "features/user_activity/data/repositories/activity_repository_impl.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"
#include "shell/di/init_dependencies.h"
#include "support/await.h"
#include "support/temp_dir.h"

namespace wiring_test {

// The process's locator, filled once. The data folder is the process's own: the lazy
// singletons (the database, the preference file) keep the paths of their first build.
ServiceLocator& wiredLocator() {
  // A function static, made on the first call and destroyed at process exit, so it outlives
  // whichever test came first. It is constructed before the wiring below runs.
  static TestDir dir;
  ServiceLocator& locator = serviceLocator();
  // AuthBloc stands for the whole wiring: if it is registered, the locator has been filled. The
  // check matters because the locator refuses a key that is registered twice, and every test here
  // calls this function.
  if (!locator.isRegistered<AuthBloc>()) {
    initDependencies();
    // The member calls of other tests in this process keep their own token source.
    setTokenSource({});
  }
  // The tests in one process share this locator and its singletons, so whatever a test leaves in a
  // holder is still there for the next one.
  return locator;
}

// Decides which check a row gets. The first two are checked by looking the key up twice and
// comparing the objects, the last two by asking whether the key exists, without a lookup.
enum class Lifetime {
  singleton,   // every lookup returns the one object
  factory,     // every lookup builds a new one
  registered,  // a key, never built here (the OS credential store)
  notAKey,     // an implementation: only its interface is a key
};

// One key of the wiring with its type erased. The real type lives on inside the two functions,
// which lets keys of unrelated types stand in one table.
struct WiringRow {
  const char* type;
  Lifetime lifetime;
  // Answers for the rows that must not be looked up, such as SecretStore.
  std::function<bool()> registered;
  // A shared_ptr to void still owns the object and destroys it correctly, so a looked-up object
  // stays alive while its address is compared.
  std::function<std::shared_ptr<void>()> get;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WiringRow. Without it a failure would print the raw bytes of the row instead of the key's name.
void PrintTo(const WiringRow& row, std::ostream* out) { *out << row.type; }

// T appears in no parameter, so each row spells it out, and the string beside it has to be kept in
// step by hand.
template <class T>
WiringRow row(const char* type, Lifetime lifetime) {
  // Both lambdas ask for the locator when they are called, not when the row is made. The table is
  // put together before the first test runs, at a time when wiredLocator() may not have filled
  // anything yet.
  return {type, lifetime, [] { return serviceLocator().isRegistered<T>(); },
          [] { return std::static_pointer_cast<void>(serviceLocator().get<T>()); }};
}

// Holds no state of its own and only ties the parameter type to the test.
class Registrations : public ::testing::TestWithParam<WiringRow> {};

TEST_P(Registrations, KeepTheirLifetime) {
  // The row's functions use serviceLocator() directly and do not fill it, so this call has to come
  // first. It also lets a single row run by itself under a test filter.
  wiredLocator();
  const WiringRow& wiring = GetParam();
  switch (wiring.lifetime) {
    case Lifetime::singleton: {
      const auto first = wiring.get();
      EXPECT_NE(first, nullptr);
      // The first object is checked for null above, because two null results would compare equal
      // and pass for a singleton.
      EXPECT_EQ(first, wiring.get());
      break;
    }
    case Lifetime::factory: {
      const auto first = wiring.get();
      EXPECT_NE(first, nullptr);
      // The first object is still held while the second is built. Were it released, the new one
      // could land at the same address and a proper factory would seem to return one object.
      EXPECT_NE(first, wiring.get());
      break;
    }
    case Lifetime::registered: EXPECT_TRUE(wiring.registered()); break;
    // Fails as soon as the implementation is registered under its own type, which would open a way
    // past the interface.
    case Lifetime::notAKey: EXPECT_FALSE(wiring.registered()); break;
  }
}

// Short names keep the rows of the table below compact. Lifetime::registered has none, since a
// single row uses it.
constexpr Lifetime S = Lifetime::singleton;
constexpr Lifetime F = Lifetime::factory;
constexpr Lifetime X = Lifetime::notAKey;

// Makes one test per row, named by the function at the end, for example
// Wiring/Registrations.KeepTheirLifetime/AuthBloc. GoogleTest therefore needs each type string to
// be unique and made of letters, digits and underscores. Only the types listed here are checked,
// so a new key needs a row of its own, and a changed lifetime needs its letter changed.
INSTANTIATE_TEST_SUITE_P(
    Wiring, Registrations,
    ::testing::Values(
        // Start-up data and the shared holders.
        row<AppDataCubit>("AppDataCubit", S), row<AppUserCubit>("AppUserCubit", S), row<ActionCubit>("ActionCubit", S),
        row<NotificationsCubit>("NotificationsCubit", S), row<Navigation>("Navigation", S),
        row<ExamSubmitterCubit>("ExamSubmitterCubit", S), row<AppDataLocalDataSource>("AppDataLocalDataSource", S),
        row<AppDataRepository>("AppDataRepository", F), row<AppDataUsecase>("AppDataUsecase", F),
        row<AppDataRepositoryImpl>("AppDataRepositoryImpl", X),
        row<AppDataLocalDataSourceImpl>("AppDataLocalDataSourceImpl", X),
        // Sign-in.
        row<AuthBloc>("AuthBloc", S), row<AuthCubit>("AuthCubit", S), row<AuthRecoveryCubit>("AuthRecoveryCubit", S),
        row<AuthUserDataLocalSource>("AuthUserDataLocalSource", S), row<AuthRepository>("AuthRepository", F),
        row<UserLogin>("UserLogin", F), row<AuthRepositoryImpl>("AuthRepositoryImpl", X),
        row<SecretStore>("SecretStore", Lifetime::registered), row<SignOutResets>("SignOutResets", S),
        // Customisation.
        row<AppCustomizationCubit>("AppCustomizationCubit", S),
        row<AppCustomizationLocalDataSource>("AppCustomizationLocalDataSource", F),
        row<AppCustomizationRemoteDataSource>("AppCustomizationRemoteDataSource", F),
        row<AppCustomizationRepository>("AppCustomizationRepository", F),
        row<GetAppCustomization>("GetAppCustomization", F), row<SetAppCustomization>("SetAppCustomization", F),
        row<AppCustomizationLocalDataSourceImpl>("AppCustomizationLocalDataSourceImpl", X),
        row<AppCustomizationRepositoryImpl>("AppCustomizationRepositoryImpl", X),
        row<AppCustomizationRemoteDataSourceImpl>("AppCustomizationRemoteDataSourceImpl", X),
        // System users.
        row<SystemUserCubit>("SystemUserCubit", S), row<SystemUserBloc>("SystemUserBloc", S),
        row<SystemUserRepository>("SystemUserRepository", F), row<LoginSystemUser>("LoginSystemUser", F),
        // The question bank.
        row<BatchQuestionBloc>("BatchQuestionBloc", S), row<SubjectsCubit>("SubjectsCubit", S),
        row<QuestionRepository>("QuestionRepository", F), row<GetNewQuestions>("GetNewQuestions", F),
        row<GetTopics>("GetTopics", F), row<GetSubjects>("GetSubjects", F),
        row<QuestionRepositoryImpl>("QuestionRepositoryImpl", X),
        // The exam, its log and the saved questions.
        row<ExamCubitCubit>("ExamCubitCubit", S), row<ExamPerformanceCubit>("ExamPerformanceCubit", S),
        row<SaveQuestionCubit>("SaveQuestionCubit", S), row<LocalExamDatasource>("LocalExamDatasource", F),
        row<ExamRepository>("ExamRepository", F), row<LogExam>("LogExam", F), row<SaveQuestion>("SaveQuestion", F),
        // The exam set-up.
        row<ClassroomCubit>("ClassroomCubit", S), row<QuestionBloc>("QuestionBloc", S),
        row<GetRandomQuestions>("GetRandomQuestions", F), row<GetWaecNecoQuestions>("GetWaecNecoQuestions", F),
        row<GetExamYear>("GetExamYear", F),
        // The leaderboard.
        row<RankingBloc>("RankingBloc", S), row<RankingRemoteDatasource>("RankingRemoteDatasource", F),
        row<RankingRepository>("RankingRepository", F), row<GetRanking>("GetRanking", F),
        row<GetRankingProfile>("GetRankingProfile", F), row<RankingRepositoryImpl>("RankingRepositoryImpl", X),
        // The events.
        row<EventBloc>("EventBloc", S), row<RemoteEventDatasource>("RemoteEventDatasource", F),
        row<EventRepository>("EventRepository", F), row<GetEvent>("GetEvent", F), row<SetReminder>("SetReminder", F),
        row<EventRepositoryImpl>("EventRepositoryImpl", X),
        row<RemoteEventDatasourceImpl>("RemoteEventDatasourceImpl", X),
        // News and the filter data.
        row<NewsBloc>("NewsBloc", S), row<FilterdataCubit>("FilterdataCubit", S),
        row<RemoteNewsDatasource>("RemoteNewsDatasource", F), row<NewsRepository>("NewsRepository", F),
        row<GetNew>("GetNew", F), row<GetNewsDetail>("GetNewsDetail", F), row<GetFormData>("GetFormData", F),
        row<NewsRepositoryImpl>("NewsRepositoryImpl", X),
        // The store: its catalogue, copy, cart, orders and study materials.
        row<StoreDataBloc>("StoreDataBloc", S), row<StoreItemCubit>("StoreItemCubit", S),
        row<StoreOrderCubit>("StoreOrderCubit", S), row<CartCubit>("CartCubit", S),
        row<LocalStoreDatasource>("LocalStoreDatasource", S), row<StoreRemoteDataSource>("StoreRemoteDataSource", F),
        row<StoreRepository>("StoreRepository", F), row<GetStoreData>("GetStoreData", F),
        row<CreateOrder>("CreateOrder", F), row<GetOrder>("GetOrder", F), row<VerifyOrder>("VerifyOrder", F),
        row<LocalStoreDatasourceImpl>("LocalStoreDatasourceImpl", X),
        row<StoreRepositoryImpl>("StoreRepositoryImpl", X), row<StoreMaterialCubit>("StoreMaterialCubit", S),
        row<StoreMaterialsRemoteDataSource>("StoreMaterialsRemoteDataSource", F),
        row<StoreMaterialRepository>("StoreMaterialRepository", F), row<GetMaterials>("GetMaterials", F),
        row<GetUtmeMaterials>("GetUtmeMaterials", F),
        row<StoreMaterialRepositoryImpl>("StoreMaterialRepositoryImpl", X),
        // The comment threads.
        row<CommentBloc>("CommentBloc", S), row<CommentActionCubit>("CommentActionCubit", S),
        row<CommentReplyCubit>("CommentReplyCubit", S), row<CommentRemoteDatasource>("CommentRemoteDatasource", F),
        row<CommentRepository>("CommentRepository", F), row<GetComments>("GetComments", F),
        row<CreateComment>("CreateComment", F), row<RateComment>("RateComment", F),
        row<ReportComment>("ReportComment", F), row<GetReplies>("GetReplies", F),
        row<CommentRepositoryImpl>("CommentRepositoryImpl", X),
        // Blocking members.
        row<BlockCubit>("BlockCubit", S), row<BlockUser>("BlockUser", F), row<UnBlockUser>("UnBlockUser", F),
        row<QuickLinkCubit>("QuickLinkCubit", S), row<HomePageFeedBloc>("HomePageFeedBloc", S),
        row<GetHomePageFeed>("GetHomePageFeed", F), row<HomeRepository>("HomeRepository", F),
        row<HomeRemoteDataSource>("HomeRemoteDataSource", F),
        // The member account's lists.
        row<MemberAccountCubit>("MemberAccountCubit", S), row<ConnectionCubit>("ConnectionCubit", S),
        row<GetAccountGroups>("GetAccountGroups", F), row<GetAccountOrders>("GetAccountOrders", F),
        row<GetAccountReminders>("GetAccountReminders", F), row<GetAccountMaterials>("GetAccountMaterials", F),
        row<GetBlockedUsers>("GetBlockedUsers", F), row<GetConnections>("GetConnections", F),
        // Groups.
        row<GroupBloc>("GroupBloc", S), row<GroupDetailsCubit>("GroupDetailsCubit", S),
        row<FeaturedGroupBloc>("FeaturedGroupBloc", S), row<GroupRemoteDatasource>("GroupRemoteDatasource", F),
        row<GroupRepository>("GroupRepository", F), row<GetGroups>("GetGroups", F), row<GetGroup>("GetGroup", F),
        row<GetGroupPage>("GetGroupPage", F), row<GroupAction>("GroupAction", F), row<CreateGroup>("CreateGroup", F),
        row<GroupRemoteDatasourceImpl>("GroupRemoteDatasourceImpl", X),
        row<GroupRepositoryImpl>("GroupRepositoryImpl", X),
        // The community questions.
        row<SchoolQuestionBloc>("SchoolQuestionBloc", S), row<MyQuestionBloc>("MyQuestionBloc", S),
        row<SchoolQuestionRemoteDatasource>("SchoolQuestionRemoteDatasource", F),
        row<SchoolQuestionRepository>("SchoolQuestionRepository", F), row<GetSchoolQuestions>("GetSchoolQuestions", F),
        row<CreateQuestion>("CreateQuestion", F), row<GetMyQuestions>("GetMyQuestions", F),
        row<SchoolQuestionRemoteDatasourceImpl>("SchoolQuestionRemoteDatasourceImpl", X),
        row<SchoolQuestionRepositoryImpl>("SchoolQuestionRepositoryImpl", X),
        // Private messages.
        row<ChatBloc>("ChatBloc", S), row<MessageCubit>("MessageCubit", S),
        row<RemoteChatDataSource>("RemoteChatDataSource", F), row<ChatRepository>("ChatRepository", F),
        row<GetMessages>("GetMessages", F), row<SendMessage>("SendMessage", F),
        row<RemoteChatDataSourceImpl>("RemoteChatDataSourceImpl", X), row<ChatRepositoryImpl>("ChatRepositoryImpl", X),
        // A member's activity.
        row<UserActivityBloc>("UserActivityBloc", S), row<RemoteActivityDatasource>("RemoteActivityDatasource", F),
        row<ActivityRepository>("ActivityRepository", F), row<GetActivityStat>("GetActivityStat", F),
        row<GetActivities>("GetActivities", F), row<RemoteActivityDatasourceImpl>("RemoteActivityDatasourceImpl", X),
        row<ActivityRepositoryImpl>("ActivityRepositoryImpl", X),
        // The past questions.
        row<PastQuestionsCubit>("PastQuestionsCubit", S), row<GetPastQuestions>("GetPastQuestions", F),
        row<GetFilterOptions>("GetFilterOptions", F), row<GetVideoFilters>("GetVideoFilters", F),
        row<GetPastQuestionsVideos>("GetPastQuestionsVideos", F),
        row<PastQuestionRepository>("PastQuestionRepository", F),
        row<PastQuestionLocalDatasource>("PastQuestionLocalDatasource", F),
        row<PastQuestionRemoteDatasource>("PastQuestionRemoteDatasource", F),
        // The novels.
        row<NovelsBloc>("NovelsBloc", S), row<GetNovels>("GetNovels", F), row<NovelRepository>("NovelRepository", F),
        row<RemoteNovelDatasource>("RemoteNovelDatasource", F), row<LocalNovelDatasource>("LocalNovelDatasource", F),
        // The video lessons.
        row<VideoBloc>("VideoBloc", S), row<RemoteVideoDatasource>("RemoteVideoDatasource", F),
        row<VideoRepository>("VideoRepository", F), row<GetVideos>("GetVideos", F), row<GetVideo>("GetVideo", F),
        row<GetVideosData>("GetVideosData", F)),
    [](const auto& info) { return std::string(info.param.type); });

TEST(Wiring, HoldersStartAsThePagesExpect) {
  ServiceLocator& locator = wiredLocator();
  // These are start values read from holders the whole process shares, so the test holds only
  // while no earlier test has left them changed.
  EXPECT_EQ(locator.get<ClassroomCubit>()->setUp().mode, ExamMode::jambPractice());
  EXPECT_EQ(locator.get<ExamCubitCubit>()->publishRule(), PublishRule::Every);
  // std::get throws when the state is another alternative, which fails the test too. The
  // comparison then covers the contents: a null pointer and a false flag.
  EXPECT_EQ(std::get<AppCustomizationInitial>(locator.get<AppCustomizationCubit>()->state()),
            (AppCustomizationInitial{nullptr, false}));
}

TEST(Wiring, ViewsNavigateWithTheProcesssRouter) {
  ServiceLocator& locator = wiredLocator();
  // Compares addresses, so the key has to hand out the router that already exists. A second router
  // would take the views' navigation calls without moving the one the program shows.
  EXPECT_EQ(locator.get<Navigation>().get(), &AppRouter::instance());
}

TEST(Wiring, TheSignedInStateIsTheOneAuthBloc) {
  ServiceLocator& locator = wiredLocator();
  const std::shared_ptr<SignInState> state = locator.get<SignInState>();
  // Two keys must lead to one object. The cast gives null if the interface is answered by
  // something other than an AuthBloc, and null does not equal the bloc on the right. With two
  // objects, a sign-in recorded in one would be missing from the other.
  EXPECT_EQ(std::dynamic_pointer_cast<AuthBloc>(state), locator.get<AuthBloc>());
}

// Core's shared views (the sidebars, the feature gates, the filter sheets) read the session, the
// customisation and the filter choices through core interfaces: the program's scope answers for
// them with the features' holders.
TEST(Wiring, TheProgramsScopeAnswersForCoreInterfacesWithTheFeaturesHolders) {
  ServiceLocator& locator = wiredLocator();
  // The provider list is asked for after the locator has been filled, and the scope built from it
  // is the starting point of the three reads below.
  ProviderScope scope(appProviders());
  // Each read asks for a core interface, and the cast back to the feature's class must give the
  // very object the locator holds. A wrong class shows up as null, a separate copy as a different
  // address.
  EXPECT_EQ(std::dynamic_pointer_cast<AuthBloc>(read<MemberSession>(&scope)), locator.get<AuthBloc>());
  EXPECT_EQ(std::dynamic_pointer_cast<AppCustomizationCubit>(read<CustomizationView>(&scope)),
            locator.get<AppCustomizationCubit>());
  EXPECT_EQ(std::dynamic_pointer_cast<FilterdataCubit>(read<FilterChoices>(&scope)), locator.get<FilterdataCubit>());
}

// The profile goes at once, and the start-up list it had replaced is asked for again.
TEST(Wiring, SignOutTakesTheMembersProfileOutOfTheAppDataHolder) {
  ServiceLocator& locator = wiredLocator();
  auto appData = locator.get<AppDataCubit>();
  // Keeps a copy of the state at every signal. The holder itself shows only its latest state, so
  // the short-lived first one could not be checked afterwards.
  std::vector<AppDataState> published;
  // Declared after the vector and so destroyed before it. That ends the connection while the
  // vector still exists, which matters because the cubit outlives this test and may signal again.
  QObject context;
  QObject::connect(appData.get(), &StateNotifier::changed, &context, [&] { published.push_back(appData->state()); });
  // The holder and the context live on this thread, so the lambda runs inside each emit and the
  // states are recorded in order before run() returns.
  locator.get<SignOutResets>()->run();
  // Stops the test here when there are fewer than two, since the lines below index the vector.
  // More than two are allowed, as the new load may already have moved on.
  ASSERT_GE(published.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<AppDataInitial>(published[0]));
  EXPECT_TRUE(std::holds_alternative<AppDataLoading>(published[1]));
  // qWaitFor keeps the event loop turning while it polls, which a plain sleep would not, and the
  // reload needs that to finish. It gives up after 20 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !std::holds_alternative<AppDataLoading>(appData->state()); }, 20000));
  // Looked at once more after the reload: whatever that ended in, the profile must not have come
  // back.
  EXPECT_FALSE(std::holds_alternative<AppUserProfile>(appData->state()));
}

TEST(Wiring, SignInReloadsTheConversationsAndSignOutTakesThemOut) {
  ServiceLocator& locator = wiredLocator();
  auto chat = locator.get<ChatBloc>();
  auto messages = locator.get<MessageCubit>();
  // The sign-in sheet's reloads ask for the conversation list; whatever the service answers,
  // the list leaves its first state.
  runPostSignInHooks();
  // The loading state is also the state the list starts in and returns to. Unless the list has
  // left it first, the check after the sign-out would pass without any reset, so this has to be an
  // assertion that stops the test.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !std::holds_alternative<ChatFriendLoading>(chat->state()); }, 20000));
  locator.get<SignOutResets>()->run();
  // Read right after run() with no wait in between, so the reset has to be complete when run()
  // returns.
  EXPECT_TRUE(std::holds_alternative<ChatFriendLoading>(chat->state()));
  // Compares contents as well as the alternative, so data left behind inside a MessageInitial
  // would fail too.
  EXPECT_EQ(std::get<MessageInitial>(messages->state()), MessageInitial{});
}

TEST(Wiring, SignOutTakesTheLastMembersActivityOut) {
  ServiceLocator& locator = wiredLocator();
  auto activity = locator.get<UserActivityBloc>();
  activity->add(FetchUserStat{7});
  // Asks only that the stat request is over, not that it brought figures, so the test needs no
  // particular answer for the member with id 7.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !activity->current().statLoading; }, 20000));
  locator.get<SignOutResets>()->run();
  // Compares with a default-made state instead of field by field. A field added later is covered
  // as long as the equality of UserActivityInitial takes it in.
  EXPECT_EQ(activity->current(), UserActivityInitial{});
}

// The member's own lists and the notification count are on the sign-out list, so the next person
// at a shared computer sees none of them.
TEST(Wiring, SignOutTakesTheMembersListsAndTheNotificationCountOut) {
  ServiceLocator& locator = wiredLocator();
  // The four pointers are taken once and read again after the sign-out. The reset therefore has to
  // change the holders in place; objects swapped inside the locator would leave these, and any
  // view holding one, with the old lists.
  auto member = locator.get<MemberAccountCubit>();
  auto connections = locator.get<ConnectionCubit>();
  auto blocked = locator.get<BlockCubit>();
  auto notifications = locator.get<NotificationsCubit>();
  // Whatever the service answers, each holder leaves its first state.
  awaitTask(member->getGroups());
  // The requests are awaited one by one, so none is still running when the sign-out comes and a
  // late answer cannot fill a holder again before the final checks.
  awaitTask(connections->getConnections());
  awaitTask(blocked->getBlockedUser());
  awaitTask(notifications->getNotificationCount());
  // These four assertions give the ones at the end their meaning: a holder that had never left its
  // first state would pass those without being reset.
  ASSERT_NE(member->current(), MemberAccountInitial{});
  ASSERT_NE(connections->current(), ConnectionInitial{});
  // state() gives the whole variant here, so the expected alternative is wrapped in BlockState to
  // compare like with like. The other three offer their contents directly through current().
  ASSERT_NE(blocked->state(), BlockState(BlockInitial{}));
  ASSERT_NE(notifications->current(), NotificationsInitial{});
  // One run has to reach all four holders, as the test resets none of them by itself.
  locator.get<SignOutResets>()->run();
  EXPECT_EQ(member->current(), MemberAccountInitial{});
  EXPECT_EQ(connections->current(), ConnectionInitial{});
  EXPECT_EQ(blocked->state(), BlockState(BlockInitial{}));
  EXPECT_EQ(notifications->current(), NotificationsInitial{});
}

// The holders of one member's own data or choices, each with a way to put such data in and a
// check that it is at its first state: sign-out must take every one of them back there, so the
// next member at a shared computer (a new sign-up too) sees nothing of the last one's.
struct MembersHolderRow {
  // Doubles as the last part of the test's name, so it must be unique and a valid identifier.
  const char* holder;
  // Puts the member's data in; false when it did not get there.
  std::function<bool(ServiceLocator&)> fill;
  // Has to look at something that fill changes, because the test requires it to be false after the
  // fill and true after the sign-out.
  std::function<bool(ServiceLocator&)> atFirstState;
};

void PrintTo(const MembersHolderRow& row, std::ostream* out) { *out << row.holder; }

// Whatever the service answers (none is reachable here), a finished request leaves the first state.
template <class Holder, class Pending>
bool settledAway(ServiceLocator& locator) {
  auto holder = locator.get<Holder>();
  // Pending is the state to get away from, and the result is false if the holder is still in it
  // after 20 seconds. It says nothing about the state reached, so a caller that has to get past
  // two states calls this twice, in the order they come.
  return QTest::qWaitFor([&] { return !std::holds_alternative<Pending>(holder->state()); }, 20000);
}

// Made in memory, so the row that uses it needs no answer from a service. The membership flag is
// the part that row waits to see.
Group aMembersGroup() {
  Group group;
  group.id = 12;
  group.title = QStringLiteral("Science Club");
  group.slug = QStringLiteral("science-club");
  group.isMember = true;
  return group;
}

// The lambdas take the locator as an argument and look their holder up when called. They cannot
// capture a holder here, because the table is made before the tests run and possibly before the
// locator is filled.
const std::vector<MembersHolderRow> membersHolders() {
  return {
      // The WAEC subjects, the JAMB ones, the mode.
      {"ClassroomCubit",
       [](ServiceLocator& locator) {
         // Changes several parts of the set-up: the simulator, then a subject, then the value 50.
         // A refused subject ends the fill with false, so the test stops instead of checking a
         // half-filled holder.
         auto classroom = locator.get<ClassroomCubit>();
         classroom->setSimulator(Simulator::waec);
         if (!classroom->addSubject(
                 Subject(4, QStringLiteral("Biology"), QStringLiteral("biology"), QStringLiteral("Bio"))))
           return false;
         classroom->setMin(50);
         return classroom->setUp() != ClassroomInitial{};
       },
       [](ServiceLocator& locator) {
         const auto setUp = locator.get<ClassroomCubit>()->setUp();
         // The custom subjects are checked by themselves as well, which covers them whether or not
         // the equality of ClassroomInitial takes them in.
         return setUp == ClassroomInitial{} && setUp.selectedCustomSubjects.isEmpty();
       }},
      // The member's last order.
      {"StoreOrderCubit",
       [](ServiceLocator& locator) {
         auto order = locator.get<StoreOrderCubit>();
         awaitTask(order->getOrder(7));
         // Order 7 need not exist: a failed request counts as filled too, provided it moves the
         // state away from the initial one.
         return !std::holds_alternative<StoreOrderInitial>(order->state());
       },
       [](ServiceLocator& locator) {
         return std::holds_alternative<StoreOrderInitial>(locator.get<StoreOrderCubit>()->state());
       }},
      // The chosen past-question subject and what it loaded.
      {"PastQuestionsCubit",
       [](ServiceLocator& locator) {
         auto pastQuestions = locator.get<PastQuestionsCubit>();
         PastQuestionParams params;
         params.subject = 4;
         awaitTask(pastQuestions->getPastQuestions(params));
         // The pointer looks into the cubit's own state, so it is read at once, before a new state
         // can replace what it points to. The chosen subject, 4, is the sign that the choice was
         // kept, even if the request brought no questions.
         const auto* held = std::get_if<PastQuestionsInitial>(&pastQuestions->state());
         return held && held->subject == 4;
       },
       [](ServiceLocator& locator) {
         // The temporary shared_ptr is gone at the end of this statement, yet the pointer stays
         // good, because the locator keeps the singleton and its state alive.
         const auto* held = std::get_if<PastQuestionsInitial>(&locator.get<PastQuestionsCubit>()->state());
         // The filled holder is in this same alternative, so the type alone proves nothing. The
         // subject has to go from 4 back to 0, and the loaded parts have to be empty.
         return held && held->subject == 0 && !held->questionData && !held->filterOptions && !held->type;
       }},
      // The recommendations composed for the member.
      {"HomePageFeedBloc",
       [](ServiceLocator& locator) {
         locator.get<HomePageFeedBloc>()->add(FetchHomePageFeed{});
         // Both waits are needed, in this order. An event that is still queued leaves the feed in
         // its initial state, which is not the loading one, so waiting for the end of loading
         // alone could succeed before the request had begun.
         return settledAway<HomePageFeedBloc, HomePageFeedInitial>(locator) &&
                settledAway<HomePageFeedBloc, HomePageFeedLoading>(locator);
       },
       [](ServiceLocator& locator) {
         return std::holds_alternative<HomePageFeedInitial>(locator.get<HomePageFeedBloc>()->state());
       }},
      // The group the member opened, a member of it.
      {"GroupBloc",
       [](ServiceLocator& locator) {
         auto groups = locator.get<GroupBloc>();
         // The event is handed over here and its effect is awaited below, since the state need not
         // have changed by the time add() returns.
         groups->add(SetGroupsTempDetails{aMembersGroup()});
         return QTest::qWaitFor(
             [&] {
               const auto* loaded = std::get_if<GroupLoaded>(&groups->state());
               // The order of the tests guards the reads: loaded is null in any other state, and
               // details may be empty. The wait ends once a group with the membership flag has
               // arrived.
               return loaded && loaded->details && loaded->details->isMember;
             },
             20000);
       },
       [](ServiceLocator& locator) { return std::holds_alternative<GroupInitial>(locator.get<GroupBloc>()->state()); }},
      // One group's details: whether the member is its admin, has applied.
      {"GroupDetailsCubit",
       [](ServiceLocator& locator) {
         auto details = locator.get<GroupDetailsCubit>();
         // Asks by the slug. As with the order above, it is enough that the finished request moves
         // the state, whether or not the group was found.
         awaitTask(details->getGroup(GroupParam{QStringLiteral("science-club")}));
         return !std::holds_alternative<GroupDetailsInitial>(details->state());
       },
       [](ServiceLocator& locator) {
         return std::holds_alternative<GroupDetailsInitial>(locator.get<GroupDetailsCubit>()->state());
       }},
      // The groups tab's short list, each row saying whether the member belongs.
      {"FeaturedGroupBloc",
       [](ServiceLocator& locator) {
         locator.get<FeaturedGroupBloc>()->add(FetchFeaturedGroupEvent{});
         // Waits out the initial state first and the loading one second, for the same reason as
         // the home feed.
         return settledAway<FeaturedGroupBloc, FeaturedGroupsInitial>(locator) &&
                settledAway<FeaturedGroupBloc, FeaturedGroupsLoading>(locator);
       },
       [](ServiceLocator& locator) {
         return std::holds_alternative<FeaturedGroupsInitial>(locator.get<FeaturedGroupBloc>()->state());
       }},
  };
}

// Carries a row to the test and nothing else; the holders themselves live in the shared locator.
class SignOutTakesTheMembersDataOut : public ::testing::TestWithParam<MembersHolderRow> {};

TEST_P(SignOutTakesTheMembersDataOut, OfTheHolder) {
  ServiceLocator& locator = wiredLocator();
  const MembersHolderRow& row = GetParam();
  // A holder that could not be filled ends the test here, as a reset of an empty holder would
  // prove nothing.
  ASSERT_TRUE(row.fill(locator));
  // Tests the row's own check: one that answered true for a filled holder would also pass at the
  // end without any reset.
  ASSERT_FALSE(row.atFirstState(locator));
  locator.get<SignOutResets>()->run();
  // No event loop runs between the sign-out and this line, so a reset that is only queued would
  // fail.
  EXPECT_TRUE(row.atFirstState(locator));
}

// GoogleTest copies the rows out of the returned vector, so the temporary may go. A case is named
// after its holder, for example Wiring/SignOutTakesTheMembersDataOut.OfTheHolder/GroupBloc, and a
// holder added to the table becomes a test without further code.
INSTANTIATE_TEST_SUITE_P(Wiring, SignOutTakesTheMembersDataOut, ::testing::ValuesIn(membersHolders()),
                         [](const ::testing::TestParamInfo<MembersHolderRow>& info) { return info.param.holder; });

TEST(Wiring, SignOutLeavesTheCartOfTheInstallation) {
  ServiceLocator& locator = wiredLocator();
  auto cart = locator.get<CartCubit>();
  // The result tells whether the item was taken. Without it in the cart, the count after the
  // sign-out would say nothing about what the sign-out does.
  ASSERT_TRUE(cart->addItem(CartItemModel{5181, QStringLiteral("Booklet"), QStringLiteral("materials"),
                                          QStringLiteral("materials"), 1200.0}));
  locator.get<SignOutResets>()->run();
  // The opposite of the holders above: the cart has to survive. A count of exactly 1 also relies
  // on the cart having been empty when the test began.
  EXPECT_EQ(cart->cart().count, 1);
  // The cart belongs to the shared locator, so the booklet is taken out again for the tests that
  // follow.
  cart->clear();
}

TEST(Wiring, TheQuestionBankKeepsTheAiExplanations) {
  ServiceLocator& locator = wiredLocator();
  // The store is asked for by its interface and must turn out to be the question bank's data
  // source. The cast gives null for any other class, so an explanation store of another kind fails
  // here.
  EXPECT_NE(std::dynamic_pointer_cast<LocalQuestionDatasourceImpl>(locator.get<AiExplanationStore>()), nullptr);
}

TEST(Wiring, ProvidersComeInTheFixedOrderOfTheAppWideHolders) {
  wiredLocator();
  // type_index wraps a typeid so that it can be copied, stored in a vector and compared, which a
  // bare type_info does not allow.
  std::vector<std::type_index> order;
  for (const Provider& provider : appProviders()) order.push_back(provider.type);
  // Comparing whole vectors checks length, order and repeats together. A provider that is added,
  // dropped or moved in appProviders() needs the same change at the same place in this list.
  EXPECT_EQ(order, (std::vector<std::type_index>{typeid(AppDataCubit),
                                                 typeid(AppUserCubit),
                                                 typeid(AuthBloc),
                                                 typeid(ClassroomCubit),
                                                 typeid(RankingBloc),
                                                 typeid(EventBloc),
                                                 typeid(NewsBloc),
                                                 typeid(FilterdataCubit),
                                                 typeid(CartCubit),
                                                 typeid(AppThemeCubit),
                                                 typeid(StoreDataBloc),
                                                 typeid(StoreItemCubit),
                                                 typeid(QuestionBloc),
                                                 typeid(ExamCubitCubit),
                                                 typeid(NovelsBloc),
                                                 typeid(VideoBloc),
                                                 typeid(GroupBloc),
                                                 typeid(GroupDetailsCubit),
                                                 typeid(CommentBloc),
                                                 typeid(SchoolQuestionBloc),
                                                 typeid(MemberAccountCubit),
                                                 typeid(PastQuestionsCubit),
                                                 typeid(StoreOrderCubit),
                                                 typeid(StoreMaterialCubit),
                                                 typeid(ChatBloc),
                                                 typeid(MessageCubit),
                                                 typeid(AppCustomizationCubit),
                                                 typeid(BrochureCubit),
                                                 typeid(SyllabusCubit),
                                                 typeid(SaveQuestionCubit),
                                                 typeid(ConnectionCubit),
                                                 typeid(BatchQuestionBloc),
                                                 typeid(AuthCubit),
                                                 typeid(BlockCubit),
                                                 typeid(MyQuestionBloc),
                                                 typeid(QuickLinkCubit),
                                                 typeid(NotificationsCubit),
                                                 typeid(ActionCubit),
                                                 typeid(AuthRecoveryCubit),
                                                 typeid(DesktopActiveRouteCubit),
                                                 typeid(HomePageFeedBloc),
                                                 typeid(FeaturedGroupBloc),
                                                 typeid(SystemUserBloc),
                                                 typeid(SystemUserCubit),
                                                 typeid(UserActivityBloc),
                                                 typeid(SubjectsCubit),
                                                 typeid(ExamSubmitterCubit),
                                                 typeid(CommentActionCubit),
                                                 typeid(TopicCubit),
                                                 typeid(ExamPerformanceCubit),
                                                 typeid(CommentReplyCubit)}));
}

// The system user signed in on a shared computer leaves with the member: the next member's exams are
// never filed under the last student's name.
TEST(Wiring, SignOutEndsTheSystemUsersSession) {
  ServiceLocator& locator = wiredLocator();
  auto systemUser = locator.get<SystemUserCubit>();
  // The entity is handed straight to the cubit, so the test needs no login request and no waiting.
  SystemUserEntity ada;
  ada.id = 3;
  ada.username = QStringLiteral("ada");
  systemUser->systemUserLoggedIn(ada);
  // signedInSystemUser gives null when nobody is signed in. This shows that ada really was, so the
  // null after the sign-out comes from the reset.
  ASSERT_NE(signedInSystemUser(systemUser->state()), nullptr);
  // The test never calls a logout on the cubit itself: the common sign-out list has to include
  // this holder.
  locator.get<SignOutResets>()->run();
  EXPECT_EQ(signedInSystemUser(systemUser->state()), nullptr);
}

}  // namespace wiring_test
