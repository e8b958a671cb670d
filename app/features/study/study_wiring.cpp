/*
 * Registers the study feature's state holders, use cases, repositories and data sources with the
 * service locator. The builders are lambdas that ask the locator for their parts when they run, so
 * the order of registrations within a function does not matter, but everything a builder asks for
 * must be registered before it runs. Holders are lazy singletons, so pages share their state,
 * while repositories and sources are factories. Database, ConnectionChecker, SignOutResets and
 * AuthUserDataLocalSource are asked for here but have to be registered elsewhere.
 */
#include "features/study/study_wiring.h"

#include "core/data/datasources/database/database.h"
#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/study/data/datasources/brochure_syllabus_local_datasource_impl.h"
#include "features/study/data/datasources/brochure_syllabus_remote_data_source_impl.h"
#include "features/study/data/datasources/local_novel_datasource_impl.h"
#include "features/study/data/datasources/past_question_local_datasource_impl.h"
#include "features/study/data/datasources/past_question_remote_datasource_impl.h"
#include "features/study/data/datasources/remote_novel_datasource_impl.h"
#include "features/study/data/datasources/remote_video_datasource_impl.h"
#include "features/study/data/repositories/brochure_syllabus_repository_impl.h"
#include "features/study/data/repositories/novel_repository_impl.h"
#include "features/study/data/repositories/past_question_repository_impl.h"
#include "features/study/data/repositories/video_repository_impl.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/study/presentation/bloc/video_bloc.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/cubit/syllabus_cubit.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/test/domain/usecases/get_subject_topics.h"
#include "features/test/domain/usecases/get_topic_content.h"

// Registers the holder alone. GetSubjectTopics and GetTopicContent must be in the locator by the
// time TopicCubit is first read, not when this function runs.
void initTopic() {
  ServiceLocator& locator = serviceLocator();
  // The use cases are the question bank's; they are looked up when the holder is first read.
  locator.registerLazySingleton<TopicCubit>([&locator] {
    return std::make_shared<TopicCubit>(locator.get<GetSubjectTopics>(), locator.get<GetTopicContent>());
  });
}

void initNovels() {
  ServiceLocator& locator = serviceLocator();
  // The bloc is registered before the use case it needs. That works because the lambda runs at the
  // first read, after this function has finished.
  locator.registerLazySingleton<NovelsBloc>(
      [&locator] { return std::make_shared<NovelsBloc>(locator.get<GetNovels>()); });
  registerUseCase<GetNovels>(locator);
  locator.registerFactory<NovelRepository>([&locator] {
    // The repository gets both sources and the ConnectionChecker, each through its interface, so a
    // source can be replaced by changing its registration alone.
    return std::make_shared<NovelRepositoryImpl>(locator.get<RemoteNovelDatasource>(),
                                                 locator.get<LocalNovelDatasource>(), locator.get<ConnectionChecker>());
  });
  locator.registerFactory<RemoteNovelDatasource>([] { return std::make_shared<RemoteNovelDatasourceImpl>(); });
  locator.registerFactory<LocalNovelDatasource>(
      [&locator] { return std::make_shared<LocalNovelDatasourceImpl>(locator.get<Database>()); });
  // The novels a member may open change with the sign-in.
  addPostSignInHook([&locator] {
    // The hook runs long after this function has returned; it captured the locator object itself,
    // which must outlive it. Being a lazy singleton, the bloc is built here if nothing has read it
    // yet, so a sign-in asks for the novels even before their page is opened.
    if (locator.isRegistered<NovelsBloc>()) locator.get<NovelsBloc>()->add(FetchNovels{});
  });
}

void initPastQuestions() {
  ServiceLocator& locator = serviceLocator();
  // The member's chosen subject and filters go with the member at sign-out.
  locator.registerLazySingleton<PastQuestionsCubit>([&locator] {
    auto cubit =
        std::make_shared<PastQuestionsCubit>(locator.get<GetFilterOptions>(), locator.get<GetPastQuestions>(),
                                             locator.get<GetVideoFilters>(), locator.get<GetPastQuestionsVideos>());
    // Done inside the builder, so a cubit that was never read adds no reset. The callback holds a
    // plain pointer: a captured shared_ptr would make the reset list a second owner and keep the
    // cubit alive.
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
  registerUseCase<GetPastQuestions>(locator);
  registerUseCase<GetFilterOptions>(locator);
  registerUseCase<GetVideoFilters>(locator);
  registerUseCase<GetPastQuestionsVideos>(locator);
  // The local source comes first and there is no ConnectionChecker, unlike in the novel and
  // brochure repositories.
  locator.registerFactory<PastQuestionRepository>([&locator] {
    return std::make_shared<PastQuestionRepositoryImpl>(locator.get<PastQuestionLocalDatasource>(),
                                                        locator.get<PastQuestionRemoteDatasource>());
  });
  locator.registerFactory<PastQuestionLocalDatasource>(
      [&locator] { return std::make_shared<PastQuestionLocalDatasourceImpl>(locator.get<Database>()); });
  locator.registerFactory<PastQuestionRemoteDatasource>(
      [] { return std::make_shared<PastQuestionRemoteDatasourceImpl>(); });
}

// One repository and one pair of sources serve both brochures and syllabuses; the split comes only
// at the use cases and the two cubits over them.
void initBrochureSyllabus() {
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<BrochureSyllabusRemoteDataSource>(
      [] { return std::make_shared<BrochureSyllabusRemoteDataSourceImpl>(); });
  locator.registerFactory<BrochureSyllabusLocalDatasource>(
      [&locator] { return std::make_shared<BrochureSyllabusLocalDatasourceImpl>(locator.get<Database>()); });
  locator.registerFactory<BrochureSyllabusRepository>([&locator] {
    return std::make_shared<BrochureSyllabusRepositoryImpl>(locator.get<BrochureSyllabusRemoteDataSource>(),
                                                            locator.get<BrochureSyllabusLocalDatasource>(),
                                                            locator.get<ConnectionChecker>());
  });
  registerUseCase<GetBrochure>(locator);
  registerUseCase<GetBrochureDetails>(locator);
  registerUseCase<GetSyllabusDetails>(locator);
  // The first read of this cubit looks up its two use cases; the syllabus cubit below needs one,
  // so each can be built without the other.
  locator.registerLazySingleton<BrochureCubit>([&locator] {
    return std::make_shared<BrochureCubit>(locator.get<GetBrochure>(), locator.get<GetBrochureDetails>());
  });
  locator.registerLazySingleton<SyllabusCubit>(
      [&locator] { return std::make_shared<SyllabusCubit>(locator.get<GetSyllabusDetails>()); });
}

void initVideos() {
  ServiceLocator& locator = serviceLocator();
  // The remote source reads from the auth feature's store, so AuthUserDataLocalSource has to be in
  // the locator before a video source is first built.
  locator.registerFactory<RemoteVideoDatasource>(
      [&locator] { return std::make_shared<RemoteVideoDatasourceImpl>(locator.get<AuthUserDataLocalSource>()); });
  // The repository is given the remote source alone, with no local source or ConnectionChecker
  // beside it.
  locator.registerFactory<VideoRepository>(
      [&locator] { return std::make_shared<VideoRepositoryImpl>(locator.get<RemoteVideoDatasource>()); });
  registerUseCase<GetVideos>(locator);
  registerUseCase<GetVideo>(locator);
  registerUseCase<GetVideosData>(locator);
  // The constructor takes GetVideo before GetVideos, the reverse of the order in which they are
  // registered above.
  locator.registerLazySingleton<VideoBloc>([&locator] {
    return std::make_shared<VideoBloc>(locator.get<GetVideo>(), locator.get<GetVideos>(), locator.get<GetVideosData>());
  });
}
