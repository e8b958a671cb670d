/*
 * Fills the service locator with the recipes for the practice tests, from data sources through
 * repositories and use cases up to the state holders that screens use. Registering builds none of
 * the objects made in the lambdas here: each lambda fetches its dependencies when its type is
 * asked for, so recipes may refer to types that another routine registers. Database,
 * AuthUserDataLocalSource, ConnectionChecker, AppDataLocalDataSource, SystemUserCubit and
 * SignOutResets are not registered here and must be available before the first holder that needs
 * them is requested.
 */
#include "features/test/test_wiring.h"

#include "core/apis/ai_explanation_store.h"
#include "core/common/cubits/get_subjects.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/data/datasources/database/database.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/main/presentation/download/download_announcer.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/datasources/local_result_datasource.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/data/datasources/remote_exam_datasource_impl.h"
#include "features/test/data/repositories/exam_repository_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/data/repositories/result_upload_repository_impl.h"
#include "features/test/domain/usecases/clear_history.h"
#include "features/test/domain/usecases/clear_question.h"
#include "features/test/domain/usecases/delete_question.h"
#include "features/test/domain/usecases/fetch_batch_questions.h"
#include "features/test/domain/usecases/fetch_batch_questions_refs.h"
#include "features/test/domain/usecases/fetch_batch_update_questions.h"
#include "features/test/domain/usecases/get_exam_corrections.h"
#include "features/test/domain/usecases/get_exam_history.h"
#include "features/test/domain/usecases/get_exam_log.h"
#include "features/test/domain/usecases/get_exam_performance_log.h"
#include "features/test/domain/usecases/get_exam_year.h"
#include "features/test/domain/usecases/get_has_questions.h"
#include "features/test/domain/usecases/get_new_questions.h"
#include "features/test/domain/usecases/get_overall_performance_log.h"
#include "features/test/domain/usecases/get_random_questions.h"
#include "features/test/domain/usecases/get_saved_questions.h"
#include "features/test/domain/usecases/get_subject_topics.h"
#include "features/test/domain/usecases/get_topic_content.h"
#include "features/test/domain/usecases/get_topics.h"
#include "features/test/domain/usecases/get_waec_neco_questions.h"
#include "features/test/domain/usecases/log_exam.h"
#include "features/test/domain/usecases/save_question.h"
#include "features/test/domain/usecases/send_result_online.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "features/test/presentation/cubit/save_question_cubit.h"

void initQuestion() {
  // The lambdas run after this routine has returned. Capturing locator by reference still works
  // then, because it names the object serviceLocator() returned and not a local copy; changing it
  // to a plain value would leave them dangling.
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<RemoteExamDatasource>([] { return std::make_shared<RemoteExamDatasourceImpl>(); });
  locator.registerFactory<LocalResultDatasource>(
      [&locator] { return std::make_shared<LocalResultDatasourceImpl>(locator.get<Database>()); });
  // Both sources are requested by their interfaces, so either implementation can be replaced in
  // its own registration without touching this one.
  locator.registerFactory<ResultUploadRepository>([&locator] {
    return std::make_shared<ResultUploadRepositoryImpl>(locator.get<RemoteExamDatasource>(),
                                                        locator.get<LocalResultDatasource>());
  });
  registerUseCase<SendResultOnline>(locator);
  // One submitter is shared by everything that asks for it, so state it holds about an upload is
  // seen by all of them. A factory would hand each caller a separate one.
  locator.registerLazySingleton<ExamSubmitterCubit>(
      [&locator] { return std::make_shared<ExamSubmitterCubit>(locator.get<SendResultOnline>()); });
}

void initQuestionBank() {
  ServiceLocator& locator = serviceLocator();
  // Registered under its concrete type because it is requested in more than one role: as the
  // AiExplanationStore below, as the local side of the question repository and directly by
  // BatchQuestionBloc. Being a factory, it gives each of them its own object; what they have in
  // common is the Database beneath, so data meant to be shared has to live there and not in
  // members.
  locator.registerFactory<LocalQuestionDatasourceImpl>(
      [&locator] { return std::make_shared<LocalQuestionDatasourceImpl>(locator.get<Database>()); });
  // Where the shared client keeps the AI explanations it fetches.
  locator.registerFactory<AiExplanationStore>(
      [&locator]() -> std::shared_ptr<AiExplanationStore> { return locator.get<LocalQuestionDatasourceImpl>(); });
  locator.registerFactory<QuestionRemoteDatasource>(
      [&locator] { return std::make_shared<QuestionRemoteDatasourceImpl>(locator.get<AuthUserDataLocalSource>()); });
  locator.registerFactory<QuestionRepository>([&locator] {
    // The argument order follows the constructor: remote source, local source, connection test,
    // app data. The local source is asked for by its concrete type, so a registration under an
    // interface alone would not satisfy this recipe.
    return std::make_shared<QuestionRepositoryImpl>(
        locator.get<QuestionRemoteDatasource>(), locator.get<LocalQuestionDatasourceImpl>(),
        locator.get<ConnectionChecker>(), locator.get<AppDataLocalDataSource>());
  });
  // The first four use cases feed BatchQuestionBloc below. GetNewQuestions and GetTopics are
  // picked up by QuestionBloc in initExamSetup, so removing either here breaks that routine's
  // holder and not this one's.
  registerUseCase<FetchBatchQuestions>(locator);
  registerUseCase<FetchBatchQuestionsRefs>(locator);
  registerUseCase<FetchBatchUpdateQuestions>(locator);
  registerUseCase<GetHasQuestions>(locator);
  registerUseCase<GetNewQuestions>(locator);
  registerUseCase<GetTopics>(locator);
  registerUseCase<GetSubjectTopics>(locator);
  registerUseCase<GetTopicContent>(locator);
  // Asks for the repository's subject side, which the question repository provides.
  locator.registerFactory<GetSubjects>(
      [&locator] { return std::make_shared<GetSubjects>(locator.get<QuestionRepository>()); });
  // The cubit keeps the GetSubjects it was built with for as long as it lives, although
  // GetSubjects itself is a factory. Replacing that factory after the first request does not reach
  // the existing cubit.
  locator.registerLazySingleton<SubjectsCubit>(
      [&locator] { return std::make_shared<SubjectsCubit>(locator.get<GetSubjects>()); });
  // The desktop frame announces the download from the moment the holder exists.
  locator.registerLazySingleton<BatchQuestionBloc>([&locator] {
    // Besides its four use cases the holder gets the local question store directly, as an object
    // separate from the one inside the question repository.
    auto bloc = std::make_shared<BatchQuestionBloc>(
        locator.get<FetchBatchQuestions>(), locator.get<FetchBatchQuestionsRefs>(),
        locator.get<FetchBatchUpdateQuestions>(), locator.get<GetHasQuestions>(),
        locator.get<LocalQuestionDatasourceImpl>(), locator.get<AppDataLocalDataSource>());
    // Attaching the feed inside the recipe ties it to the single construction of the holder. If
    // this became a plain factory, each request would set a new feed over a different bloc, and
    // the announcer could follow one that no screen is using.
    DownloadAnnouncer::instance().setFeed(std::make_shared<BatchQuestionDownloadFeed>(bloc));
    return bloc;
  });
}

void initExam() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<LocalExamDatasource>(
      [&locator] { return std::make_shared<LocalExamDatasourceImpl>(locator.get<Database>()); });
  // The exam repository rests on the local data source alone, so unlike the question repository it
  // is given no remote source and no connection test.
  locator.registerFactory<ExamRepository>(
      [&locator] { return std::make_shared<ExamRepositoryImpl>(locator.get<LocalExamDatasource>()); });
  // GetOverallPerformanceLog goes to ExamPerformanceCubit; the other use cases up to LogExam go to
  // ExamCubitCubit.
  registerUseCase<GetExamCorrections>(locator);
  registerUseCase<GetExamHistory>(locator);
  registerUseCase<GetOverallPerformanceLog>(locator);
  registerUseCase<GetExamPerformanceLog>(locator);
  registerUseCase<ClearHistory>(locator);
  registerUseCase<GetExamLog>(locator);
  registerUseCase<LogExam>(locator);
  // The saved questions live in the question bank.
  registerUseCase<SaveQuestion>(locator);
  // Together with SaveQuestion these three make up what SaveQuestionCubit needs further down.
  registerUseCase<ClearQuestion>(locator);
  registerUseCase<DeleteQuestion>(locator);
  registerUseCase<GetSavedQuestions>(locator);
  locator.registerLazySingleton<ExamCubitCubit>([&locator] {
    // GetExamYear is registered in initExamSetup, not here. That works because this lambda waits
    // for the first request, but it means that both routines must have run before anyone asks for
    // ExamCubitCubit.
    return std::make_shared<ExamCubitCubit>(locator.get<ClearHistory>(), locator.get<LogExam>(),
                                            locator.get<GetExamCorrections>(), locator.get<GetExamHistory>(),
                                            locator.get<GetExamLog>(), locator.get<GetExamPerformanceLog>(),
                                            locator.get<GetExamYear>(), locator.get<SystemUserCubit>());
  });
  locator.registerLazySingleton<ExamPerformanceCubit>(
      [&locator] { return std::make_shared<ExamPerformanceCubit>(locator.get<GetOverallPerformanceLog>()); });
  locator.registerLazySingleton<SaveQuestionCubit>([&locator] {
    return std::make_shared<SaveQuestionCubit>(locator.get<ClearQuestion>(), locator.get<DeleteQuestion>(),
                                               locator.get<GetSavedQuestions>(), locator.get<SaveQuestion>(),
                                               locator.get<SystemUserCubit>());
  });
}

void initExamSetup() {
  ServiceLocator& locator = serviceLocator();
  registerUseCase<GetRandomQuestions>(locator);
  registerUseCase<GetWaecNecoQuestions>(locator);
  // Used by ExamCubitCubit, whose recipe is in initExam; QuestionBloc below does not take it.
  registerUseCase<GetExamYear>(locator);
  // A member's subjects and choices are that member's: the next one at the computer starts afresh.
  locator.registerLazySingleton<ClassroomCubit>([&locator] {
    auto cubit = std::make_shared<ClassroomCubit>();
    // The reset is added when the cubit is built, so a session that never asked for it has nothing
    // to clear. The callback holds a plain pointer and does not keep the cubit alive; it relies on
    // the singleton registration to do that. Capturing the shared_ptr instead would make the reset
    // list a second owner.
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
  locator.registerLazySingleton<QuestionBloc>([&locator] {
    // ClassroomCubit and ExamCubitCubit are singletons, so this holder works on the same set-up
    // and the same running exam as the screens that request them. Asking for QuestionBloc first
    // also builds those two, and with ClassroomCubit its sign-out reset.
    return std::make_shared<QuestionBloc>(locator.get<ClassroomCubit>(), locator.get<ExamCubitCubit>(),
                                          locator.get<GetNewQuestions>(), locator.get<GetRandomQuestions>(),
                                          locator.get<GetTopics>(), locator.get<GetWaecNecoQuestions>());
  });
}
