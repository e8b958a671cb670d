/*
 * Fills the service locator with recipes for the app's objects and lists the state holders the
 * user interface can look up. A recipe names its dependencies through further lookups inside its
 * builder, so asking for a holder pulls in its use cases, then their repository, then the data
 * sources. Factories build a new object at each lookup, while lazy singletons are built at the
 * first one and shared afterwards, which is how holders and the database keep common state.
 * Registration has to be complete before the first lookup, because recipes refer to types that
 * later routines register.
 */
#include "core/di/init_dependencies.h"

#include <QDir>
#include <QStandardPaths>
#include <kelvora/build_settings.h>

#include "core/common/app_data/app_data_remote_data_source.h"
#include "core/common/app_data/app_data_repository.h"
#include "core/common/app_data/app_data_usecase.h"
#include "core/common/app_data/user_profile_usecase.h"
#include "core/common/cubits/action_cubit.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/exam_submitter_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/network/remote_call.h"
#include "core/storage/keychain_secret_store.h"
#include "core/storage/memory_preference_store.h"
#include "core/storage/memory_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme_cubit.h"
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
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/domain/usecases/add_friend.h"
#include "features/my_account/domain/usecases/un_friend.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "features/system_user/data/repositories/system_user_repository_impl.h"
#include "features/system_user/presentation/bloc/system_user_bloc.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "core/common/cubits/subjects_cubit.h"
#include "features/main/presentation/download/download_announcer.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/domain/usecases/get_new_questions.h"
#include "features/test/domain/usecases/get_subject_topics.h"
#include "features/test/domain/usecases/get_topic_content.h"
#include "features/test/domain/usecases/get_topics.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/data/repositories/exam_repository_impl.h"
#include "features/test/domain/usecases/clear_question.h"
#include "features/test/domain/usecases/delete_question.h"
#include "features/test/domain/usecases/get_exam_year.h"
#include "features/test/domain/usecases/get_overall_performance_log.h"
#include "features/test/domain/usecases/get_saved_questions.h"
#include "features/test/domain/usecases/save_question.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/domain/usecases/get_random_questions.h"
#include "features/test/domain/usecases/get_waec_neco_questions.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/data/datasources/local_result_datasource.h"
#include "features/test/data/datasources/remote_exam_datasource_impl.h"
#include "features/test/data/repositories/result_upload_repository_impl.h"
#include "features/test/domain/usecases/send_result_online.h"

namespace {

// One routine per feature, called in this order; each registers its data sources,
// repositories and use cases as factories and its state holders as lazy singletons.
// The features that have not landed yet register nothing.
void initAuth() {
  // Unlike the registrations that follow, setTokenSource takes effect at once. It is handed a
  // lookup instead of a finished session store, because AuthUserDataLocalSource is registered only
  // later, in initShared. Looking the store up here directly would ask the locator for a type it
  // doesn't know yet.
  ServiceLocator& locator = serviceLocator();
  // Every member call, the shared client's included, takes its token from the session store.
  setTokenSource(sessionTokenSource([&locator] { return locator.get<AuthUserDataLocalSource>(); }));
  locator.registerFactory<AuthRemoteDataSource>([] { return std::make_shared<AuthRemoteDataSourceImpl>(); });
  // Two of the three sources come from other routines: the session store from initShared and the
  // customization source from initCustomization. Both lookups sit inside the builder, so they run
  // when a repository is requested and not while this routine registers it.
  locator.registerFactory<AuthRepository>([&locator] {
    return std::make_shared<AuthRepositoryImpl>(locator.get<AuthRemoteDataSource>(),
                                                locator.get<AuthUserDataLocalSource>(),
                                                locator.get<AppCustomizationLocalDataSource>());
  });
  // Registers one use case whose constructor takes just the AuthRepository. T appears in no
  // parameter and so can't be deduced, which is why the calls below spell out operator()<T>(). The
  // inner lambda refers to the locator and not to this local helper, so the recipe stays usable
  // after initAuth returns. Each use case built this way gets its own repository object, since the
  // repository is a factory.
  auto useCase = [&locator]<class T>() {
    locator.registerFactory<T>([&locator] { return std::make_shared<T>(locator.get<AuthRepository>()); });
  };
  useCase.operator()<UserSignUp>();
  useCase.operator()<UserLogin>();
  useCase.operator()<SetUsername>();
  useCase.operator()<SetPersonalProfile>();
  useCase.operator()<SetContactProfile>();
  useCase.operator()<SetSchoolingProfile>();
  useCase.operator()<SetProfileImage>();
  useCase.operator()<ResetPassword>();
  useCase.operator()<ResetPasswordRequest>();
  useCase.operator()<UpdatePassword>();
  useCase.operator()<VerifyOtp>();
  useCase.operator()<UpdateEmail>();
  useCase.operator()<ResendCode>();
  // The use cases are built for this bloc alone, but AppUserCubit, AppDataCubit and the session
  // store are singletons, so the bloc works on the same instances that other lookups return. Its
  // first lookup also builds those three if they don't exist yet. None of their recipes may look
  // up AuthBloc in turn, or the builders would call each other without end.
  locator.registerLazySingleton<AuthBloc>([&locator] {
    return std::make_shared<AuthBloc>(locator.get<UserSignUp>(), locator.get<UserLogin>(), locator.get<AppUserCubit>(),
                                      locator.get<AuthUserDataLocalSource>(), locator.get<SetUsername>(),
                                      locator.get<SetPersonalProfile>(), locator.get<AppDataCubit>(),
                                      locator.get<SetContactProfile>(), locator.get<SetProfileImage>(),
                                      locator.get<SetSchoolingProfile>());
  });
  // The thirteen use cases above are divided without overlap: seven go to AuthBloc, these four to
  // AuthCubit and the last two to AuthRecoveryCubit. A new use case has to be added both to the
  // list of registrations and to the holder that runs it.
  locator.registerLazySingleton<AuthCubit>([&locator] {
    return std::make_shared<AuthCubit>(locator.get<VerifyOtp>(), locator.get<UpdatePassword>(),
                                       locator.get<ResetPassword>(), locator.get<ResetPasswordRequest>());
  });
  locator.registerLazySingleton<AuthRecoveryCubit>(
      [&locator] { return std::make_shared<AuthRecoveryCubit>(locator.get<UpdateEmail>(), locator.get<ResendCode>()); });
}
// Registers the chain from the start-up data's sources up to its holder. The connection checker
// and the local source that the repository needs are registered by initShared, so the chain can't
// be resolved until that has run.
void initAppData() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<AppDataRemoteDataSource>([] { return std::make_shared<AppDataRemoteDataSourceImpl>(); });
  locator.registerFactory<AppDataRepository>([&locator] {
    return std::make_shared<AppDataRepositoryImpl>(locator.get<AppDataRemoteDataSource>(),
                                                   locator.get<ConnectionChecker>(),
                                                   locator.get<AppDataLocalDataSource>());
  });
  // Both use cases ask for AppDataRepository and each receives a separate object, with a separate
  // remote source. What they have in common is the local source, a singleton, so anything it holds
  // is visible to both.
  locator.registerFactory<AppDataUsecase>(
      [&locator] { return std::make_shared<AppDataUsecase>(locator.get<AppDataRepository>()); });
  locator.registerFactory<UserProfileUsecase>(
      [&locator] { return std::make_shared<UserProfileUsecase>(locator.get<AppDataRepository>()); });
  // The two use cases are looked up once, when the cubit is first requested, and the cubit is
  // shared from then on. AuthBloc and the provider list therefore see the same start-up data.
  locator.registerLazySingleton<AppDataCubit>([&locator] {
    return std::make_shared<AppDataCubit>(locator.get<AppDataUsecase>(), locator.get<UserProfileUsecase>());
  });
}
void initRanking() {}
void initEvent() {}
void initNews() {}
void initStore() {}
void initQuestion() {
  ServiceLocator& locator = serviceLocator();
  // The upload of a finished exam to the online ranking, behind the shared result submitter.
  locator.registerFactory<RemoteExamDatasource>([] { return std::make_shared<RemoteExamDatasourceImpl>(); });
  // Each lookup wraps a new data source around the one shared Database. The wrapper is made afresh
  // but the connection is not, and this holds for the other data sources built over Database too.
  locator.registerFactory<LocalResultDatasource>(
      [&locator] { return std::make_shared<LocalResultDatasourceImpl>(locator.get<Database>()); });
  // Joins the remote exam source with the local result source, so an upload has both the online
  // service and the stored results within reach.
  locator.registerFactory<ResultUploadRepository>([&locator] {
    return std::make_shared<ResultUploadRepositoryImpl>(locator.get<RemoteExamDatasource>(),
                                                        locator.get<LocalResultDatasource>());
  });
  locator.registerFactory<SendResultOnline>(
      [&locator] { return std::make_shared<SendResultOnline>(locator.get<ResultUploadRepository>()); });
  // One submitter serves the whole app. Making it a factory would give each lookup a holder with
  // state of its own, and a screen could then miss a submission started from another.
  locator.registerLazySingleton<ExamSubmitterCubit>(
      [&locator] { return std::make_shared<ExamSubmitterCubit>(locator.get<SendResultOnline>()); });
}
void initNovels() {}
void initVideos() {}
void initGroups() {}
void initComments() {}
void initSchoolQuestions() {}
void initMemberAccount() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<MemberAccountRemoteDatasource>(
      [] { return std::make_shared<MemberAccountRemoteDatasourceImpl>(); });
  // The repository is built from the remote source alone, with no local source and no connection
  // checker, unlike the start-up data and the customization.
  locator.registerFactory<MemberAccountRepository>(
      [&locator] { return std::make_shared<MemberAccountRepositoryImpl>(locator.get<MemberAccountRemoteDatasource>()); });
  locator.registerFactory<AddFriend>([&locator] { return std::make_shared<AddFriend>(locator.get<MemberAccountRepository>()); });
  locator.registerFactory<UnFriend>([&locator] { return std::make_shared<UnFriend>(locator.get<MemberAccountRepository>()); });
  // Building this holder makes two repositories, one inside AddFriend and one inside UnFriend.
  // Anything the two actions have to share must therefore live in the holder or further down in
  // something shared, not in a repository's own fields.
  locator.registerLazySingleton<ActionCubit>(
      [&locator] { return std::make_shared<ActionCubit>(locator.get<AddFriend>(), locator.get<UnFriend>()); });
}
void initPastQuestions() {}
void initStoreMaterials() {}
void initChat() {}
void initCustomization() {
  ServiceLocator& locator = serviceLocator();
  // Over the app-wide preference store, which it looks up at each call; sign-in stores through it too.
  locator.registerFactory<AppCustomizationLocalDataSource>(
      [] { return std::make_shared<AppCustomizationLocalDataSourceImpl>(); });
  // A public call: it needs no session.
  locator.registerFactory<AppCustomizationRemoteDataSource>(
      [] { return std::make_shared<AppCustomizationRemoteDataSourceImpl>(); });
  // The local source is the same registered type that AuthRepository looks up. Each of the two
  // repositories gets its own object of it, but these objects read and write one preference store,
  // so a choice stored at sign-in is found here as well.
  locator.registerFactory<AppCustomizationRepository>([&locator] {
    return std::make_shared<AppCustomizationRepositoryImpl>(locator.get<AppCustomizationLocalDataSource>(),
                                                            locator.get<AppCustomizationRemoteDataSource>(),
                                                            locator.get<ConnectionChecker>());
  });
  // Reading and writing are separate use cases over separate repository objects. They meet only in
  // the stored preferences, so a repository must not keep a customization in memory and expect the
  // other use case to see it.
  locator.registerFactory<GetAppCustomization>(
      [&locator] { return std::make_shared<GetAppCustomization>(locator.get<AppCustomizationRepository>()); });
  locator.registerFactory<SetAppCustomization>(
      [&locator] { return std::make_shared<SetAppCustomization>(locator.get<AppCustomizationRepository>()); });
  locator.registerLazySingleton<AppCustomizationCubit>([&locator] {
    return std::make_shared<AppCustomizationCubit>(locator.get<GetAppCustomization>(),
                                                   locator.get<SetAppCustomization>());
  });
}
void initBrochureSyllabus() {}
void initQuickLinks() {}
void initNotification() {
  // Given nothing: each call builds its own shared client.
  serviceLocator().registerLazySingleton<NotificationsCubit>([] { return std::make_shared<NotificationsCubit>(); });
}
void initFeeds() {}
void initSystemUser() {
  ServiceLocator& locator = serviceLocator();
  // The chain for system users is local throughout: Database, data source, repository, and then
  // six use cases, each with one constructor argument.
  locator.registerFactory<LocalSystemUserDatasources>(
      [&locator] { return std::make_shared<LocalSystemUserDatasourcesImpl>(locator.get<Database>()); });
  locator.registerFactory<SystemUserRepository>(
      [&locator] { return std::make_shared<SystemUserRepositoryImpl>(locator.get<LocalSystemUserDatasources>()); });
  locator.registerFactory<CreateSystemUser>(
      [&locator] { return std::make_shared<CreateSystemUser>(locator.get<SystemUserRepository>()); });
  locator.registerFactory<LoginSystemUser>(
      [&locator] { return std::make_shared<LoginSystemUser>(locator.get<SystemUserRepository>()); });
  locator.registerFactory<UpdateSystemUser>(
      [&locator] { return std::make_shared<UpdateSystemUser>(locator.get<SystemUserRepository>()); });
  locator.registerFactory<RemoveSystemUser>(
      [&locator] { return std::make_shared<RemoveSystemUser>(locator.get<SystemUserRepository>()); });
  locator.registerFactory<GetSystemUsers>(
      [&locator] { return std::make_shared<GetSystemUsers>(locator.get<SystemUserRepository>()); });
  locator.registerFactory<GetActiveSystemUser>(
      [&locator] { return std::make_shared<GetActiveSystemUser>(locator.get<SystemUserRepository>()); });
  // In memory only: each run starts with no system user signed in.
  locator.registerLazySingleton<SystemUserCubit>([] { return std::make_shared<SystemUserCubit>(); });
  // All six use cases go in beside the shared SystemUserCubit. ExamCubitCubit and
  // SaveQuestionCubit receive that same cubit, so a change this bloc makes to it reaches the exam
  // and saved-question holders. The cubit has to stay a singleton for that to work.
  locator.registerLazySingleton<SystemUserBloc>([&locator] {
    return std::make_shared<SystemUserBloc>(locator.get<CreateSystemUser>(), locator.get<GetActiveSystemUser>(),
                                            locator.get<GetSystemUsers>(), locator.get<LoginSystemUser>(),
                                            locator.get<RemoveSystemUser>(), locator.get<UpdateSystemUser>(),
                                            locator.get<SystemUserCubit>());
  });
}
void initUserActivity() {}
void initTopic() {}
// The question bank: its stores, download and update, topics and subjects.
void initQuestionBank() {
  ServiceLocator& locator = serviceLocator();
  // Registered under its concrete type, because it serves in several roles: the question
  // repository and BatchQuestionBloc take it as it is, while the next recipe offers it as an
  // AiExplanationStore. The objects differ from lookup to lookup but share one Database.
  locator.registerFactory<LocalQuestionDatasourceImpl>(
      [&locator] { return std::make_shared<LocalQuestionDatasourceImpl>(locator.get<Database>()); });
  // Where the shared client keeps the AI explanations it fetches.
  locator.registerFactory<AiExplanationStore>(
      [&locator]() -> std::shared_ptr<AiExplanationStore> { return locator.get<LocalQuestionDatasourceImpl>(); });
  // The remote source is given the session store singleton, so it reads the current session and
  // not a copy made at registration.
  locator.registerFactory<QuestionRemoteDatasource>(
      [&locator] { return std::make_shared<QuestionRemoteDatasourceImpl>(locator.get<AuthUserDataLocalSource>()); });
  // Also registered by its concrete type. The recipes for the bank, the saved questions and the
  // exam draws all ask for QuestionRepositoryImpl, so a change to this constructor call affects
  // all three groups.
  locator.registerFactory<QuestionRepositoryImpl>([&locator] {
    return std::make_shared<QuestionRepositoryImpl>(locator.get<QuestionRemoteDatasource>(),
                                                    locator.get<LocalQuestionDatasourceImpl>(),
                                                    locator.get<ConnectionChecker>(),
                                                    locator.get<AppDataLocalDataSource>());
  });
  // The same helper pattern as in initAuth, bound to the question repository. A use case that
  // takes a second constructor argument doesn't fit it and needs a recipe written out in full.
  auto bankUseCase = [&locator]<class T>() {
    locator.registerFactory<T>([&locator] { return std::make_shared<T>(locator.get<QuestionRepositoryImpl>()); });
  };
  bankUseCase.operator()<FetchBatchQuestions>();
  bankUseCase.operator()<FetchBatchQuestionsRefs>();
  bankUseCase.operator()<FetchBatchUpdateQuestions>();
  bankUseCase.operator()<GetHasQuestions>();
  bankUseCase.operator()<GetNewQuestions>();
  bankUseCase.operator()<GetTopics>();
  bankUseCase.operator()<GetSubjectTopics>();
  bankUseCase.operator()<GetTopicContent>();
  locator.registerFactory<GetSubjects>(
      [&locator] { return std::make_shared<GetSubjects>(locator.get<QuestionRepositoryImpl>()); });
  // Shared, so a subject list loaded for one view is there for the next one that looks the cubit
  // up.
  locator.registerLazySingleton<SubjectsCubit>(
      [&locator] { return std::make_shared<SubjectsCubit>(locator.get<GetSubjects>()); });
  // The desktop frame announces the download from the moment the holder exists.
  locator.registerLazySingleton<BatchQuestionBloc>([&locator] {
    // The local source and the app data source are passed in next to the four use cases, so the
    // bloc can reach stored data without going through a repository.
    auto bloc = std::make_shared<BatchQuestionBloc>(
        locator.get<FetchBatchQuestions>(), locator.get<FetchBatchQuestionsRefs>(),
        locator.get<FetchBatchUpdateQuestions>(), locator.get<GetHasQuestions>(),
        locator.get<LocalQuestionDatasourceImpl>(), locator.get<AppDataLocalDataSource>());
    // The feed is set inside the builder, which a lazy singleton runs once, so the announcer is
    // connected once and to the very bloc that is returned. Until something looks the bloc up,
    // this routine gives the announcer no feed. The feed has to take the local pointer: looking
    // BatchQuestionBloc up again here would re-enter its own construction.
    DownloadAnnouncer::instance().setFeed(std::make_shared<BatchQuestionDownloadFeed>(bloc));
    return bloc;
  });
}
// The running exam, its log, the performance figures and the saved questions.
void initExam() {
  ServiceLocator& locator = serviceLocator();
  // Exam history and performance rest on this local source and the repository over it; neither
  // recipe takes a remote source or a connection checker. The online upload is a separate chain,
  // registered in initQuestion.
  locator.registerFactory<LocalExamDatasource>(
      [&locator] { return std::make_shared<LocalExamDatasourceImpl>(locator.get<Database>()); });
  locator.registerFactory<ExamRepository>(
      [&locator] { return std::make_shared<ExamRepositoryImpl>(locator.get<LocalExamDatasource>()); });
  // Binds the seven use cases below to ExamRepository. The helper after it looks the same but
  // binds to QuestionRepositoryImpl, so picking the wrong one hands a use case a repository of
  // another type.
  auto examUseCase = [&locator]<class T>() {
    locator.registerFactory<T>([&locator] { return std::make_shared<T>(locator.get<ExamRepository>()); });
  };
  examUseCase.operator()<GetExamCorrections>();
  examUseCase.operator()<GetExamHistory>();
  examUseCase.operator()<GetOverallPerformanceLog>();
  examUseCase.operator()<GetExamPerformanceLog>();
  examUseCase.operator()<ClearHistory>();
  examUseCase.operator()<GetExamLog>();
  examUseCase.operator()<LogExam>();
  // Saved questions belong to the question bank's repository, which initQuestionBank registers,
  // and not to the exam repository above.
  auto savedUseCase = [&locator]<class T>() {
    locator.registerFactory<T>([&locator] { return std::make_shared<T>(locator.get<QuestionRepositoryImpl>()); });
  };
  savedUseCase.operator()<SaveQuestion>();
  savedUseCase.operator()<ClearQuestion>();
  savedUseCase.operator()<DeleteQuestion>();
  savedUseCase.operator()<GetSavedQuestions>();
  // GetExamYear is the one use case here that this routine doesn't register; it comes from
  // initExamSetup, which runs later. That works because the lookup waits until the cubit is
  // requested.
  locator.registerLazySingleton<ExamCubitCubit>([&locator] {
    return std::make_shared<ExamCubitCubit>(locator.get<ClearHistory>(), locator.get<LogExam>(),
                                            locator.get<GetExamCorrections>(), locator.get<GetExamHistory>(),
                                            locator.get<GetExamLog>(), locator.get<GetExamPerformanceLog>(),
                                            locator.get<GetExamYear>(), locator.get<SystemUserCubit>());
  });
  locator.registerLazySingleton<ExamPerformanceCubit>(
      [&locator] { return std::make_shared<ExamPerformanceCubit>(locator.get<GetOverallPerformanceLog>()); });
  // Takes the four saved-question use cases and the shared SystemUserCubit, the same instance
  // ExamCubitCubit holds, so both follow one current system user.
  locator.registerLazySingleton<SaveQuestionCubit>([&locator] {
    return std::make_shared<SaveQuestionCubit>(locator.get<ClearQuestion>(), locator.get<DeleteQuestion>(),
                                               locator.get<GetSavedQuestions>(), locator.get<SaveQuestion>(),
                                               locator.get<SystemUserCubit>());
  });
}
// The set-up of the next exam, its draws and the holder that prepares and starts it.
void initExamSetup() {
  ServiceLocator& locator = serviceLocator();
  // Draws read from the question bank, so these three use cases are built over
  // QuestionRepositoryImpl as well. GetExamYear is used by ExamCubitCubit, the other two by
  // QuestionBloc.
  auto drawUseCase = [&locator]<class T>() {
    locator.registerFactory<T>([&locator] { return std::make_shared<T>(locator.get<QuestionRepositoryImpl>()); });
  };
  drawUseCase.operator()<GetRandomQuestions>();
  drawUseCase.operator()<GetWaecNecoQuestions>();
  drawUseCase.operator()<GetExamYear>();
  locator.registerLazySingleton<ClassroomCubit>([] { return std::make_shared<ClassroomCubit>(); });
  // Links the set-up to the running exam: ClassroomCubit and ExamCubitCubit are the shared
  // instances, so what this bloc does to them shows in the views that watch them. GetNewQuestions
  // and GetTopics come from initQuestionBank. The first lookup builds the two cubits too, and
  // through ExamCubitCubit the SystemUserCubit.
  locator.registerLazySingleton<QuestionBloc>([&locator] {
    return std::make_shared<QuestionBloc>(locator.get<ClassroomCubit>(), locator.get<ExamCubitCubit>(),
                                          locator.get<GetNewQuestions>(), locator.get<GetRandomQuestions>(),
                                          locator.get<GetTopics>(), locator.get<GetWaecNecoQuestions>());
  });
}

// Registers the services that the feature recipes lean on. They can come last because a recipe
// resolves its dependencies only when it is looked up.
void initShared() {
  ServiceLocator& locator = serviceLocator();
  // The builder returns the one shared checker, so every lookup yields the same object.
  locator.registerFactory<ReachabilityChecker>([] { return ReachabilityChecker::shared(); });
  locator.registerLazySingleton<AppUserCubit>([] { return std::make_shared<AppUserCubit>(); });
  locator.registerLazySingleton<DesktopActiveRouteCubit>([] { return std::make_shared<DesktopActiveRouteCubit>(); });
  // The session store: the user in the preference store, the token in the secret store.
  locator.registerLazySingleton<AuthUserDataLocalSource>([] { return std::make_shared<AuthUserDataLocalSourceImpl>(); });
  // The OS credential store; where the OS has none, a file only this user can read.
  locator.registerLazySingleton<SecretStore>([]() -> std::shared_ptr<SecretStore> {
    const auto folder = applicationSupportFolder();
    // The folder is optional and must be tested before it is dereferenced below. The explicit
    // return type on the lambda is needed because the two returns yield different pointer types,
    // from which the compiler could not deduce one.
    if (!folder) {
      qWarning("No application-support folder: the session is kept for this run only");
      return std::make_shared<MemorySecretStore>();
    }
    return std::make_shared<KeychainSecretStore>(QString::fromUtf8(buildSettings::productName),
                                                 QDir(*folder).filePath(QStringLiteral("secrets.json")));
  });
  locator.registerFactory<ConnectionChecker>(
      [&locator] { return std::make_shared<ConnectionCheckerImp>(locator.get<ReachabilityChecker>()); });
  // Over the app-wide preference store, which it looks up at each call.
  locator.registerLazySingleton<AppDataLocalDataSource>([] { return std::make_shared<AppDataLocalDataSourceImpl>(); });
  // Follows the same pattern as the secret store, with a file of its own in the same folder. As a
  // singleton it is chosen once per run: after the fallback to memory, later lookups keep getting
  // that memory store even if a folder becomes available.
  locator.registerLazySingleton<PreferenceStore>([]() -> std::shared_ptr<PreferenceStore> {
    const auto folder = applicationSupportFolder();
    if (!folder) {
      // Without a folder of its own the run still works; its choices are not kept.
      qWarning("No application-support folder: preferences are kept for this run only");
      return std::make_shared<MemoryPreferenceStore>();
    }
    return std::make_shared<SettingsPreferenceStore>(QDir(*folder).filePath(QStringLiteral("preferences.ini")));
  });
  // The file opens and upgrades on the database's own worker; statements wait for it.
  locator.registerLazySingleton<Database>([] { return std::make_shared<Database>(connect()); });
  // Built in light mode; the stored mode follows once it has been read.
  locator.registerLazySingleton<AppThemeCubit>([&locator] { return makeAppThemeCubit(locator.get<PreferenceStore>()); });
}

}  // namespace

// The order matters little for the recipes, since their builders run later and may refer to types
// registered further down. What does matter is that nothing is looked up before the last call
// returns: AuthBloc, for instance, needs AppUserCubit, which initShared registers at the very end.
void initDependencies() {
  initAuth();
  initAppData();
  initRanking();
  initEvent();
  initNews();
  initStore();
  initQuestion();
  initNovels();
  initVideos();
  initGroups();
  initComments();
  initSchoolQuestions();
  initMemberAccount();
  initPastQuestions();
  initStoreMaterials();
  initChat();
  initCustomization();
  initBrochureSyllabus();
  initQuickLinks();
  initNotification();
  initFeeds();
  initSystemUser();
  initUserActivity();
  initTopic();
  initQuestionBank();
  initExam();
  initExamSetup();
  initShared();
}

// Pairs each holder type with a function that fetches it from the locator, so the providers hand
// out the locator's own instances. Each type listed is registered above as a lazy singleton; a
// factory in its place would give a new holder, with empty state, at each lookup. A type added
// here without a registration has nothing to resolve to.
std::vector<Provider> appProviders() {
  // In the fixed order of the app-wide holders; each feature adds its holders as it lands.
  auto lookUp = []<class T>() { return Provider::of<T>([] { return serviceLocator().get<T>(); }); };
  return {
      lookUp.operator()<AppDataCubit>(),
      lookUp.operator()<AppUserCubit>(),
      lookUp.operator()<AuthBloc>(),
      lookUp.operator()<ClassroomCubit>(),
      lookUp.operator()<AppThemeCubit>(),
      lookUp.operator()<QuestionBloc>(),
      lookUp.operator()<ExamCubitCubit>(),
      lookUp.operator()<AppCustomizationCubit>(),
      lookUp.operator()<SaveQuestionCubit>(),
      lookUp.operator()<BatchQuestionBloc>(),
      lookUp.operator()<AuthCubit>(),
      lookUp.operator()<NotificationsCubit>(),
      lookUp.operator()<ActionCubit>(),
      lookUp.operator()<AuthRecoveryCubit>(),
      lookUp.operator()<DesktopActiveRouteCubit>(),
      lookUp.operator()<SystemUserBloc>(),
      lookUp.operator()<SystemUserCubit>(),
      lookUp.operator()<SubjectsCubit>(),
      lookUp.operator()<ExamSubmitterCubit>(),
      lookUp.operator()<ExamPerformanceCubit>(),
  };
}
