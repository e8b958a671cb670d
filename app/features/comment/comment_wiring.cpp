/*
 * Fills the service locator with the recipes of the comment feature, from the data source through
 * the repository and use cases up to the shared holders. The lambdas ask for their parts only when
 * they run, so what counts is that everything is registered before the first request.
 */
#include "features/comment/comment_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/domain/usecases/get_replies.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/cubit/comment_action_cubit.h"
#include "features/comment/presentation/cubit/comment_reply_cubit.h"

void initComments() {
  // The lambdas keep this reference after the function returns, so it must name the shared
  // locator, not a local copy.
  ServiceLocator& locator = serviceLocator();
  locator.registerFactory<CommentRemoteDatasource>([] { return std::make_shared<CommentRemoteDatasourceImpl>(); });
  locator.registerFactory<CommentRepository>(
      [&locator] { return std::make_shared<CommentRepositoryImpl>(locator.get<CommentRemoteDatasource>()); });
  registerUseCase<GetComments>(locator);
  registerUseCase<CreateComment>(locator);
  registerUseCase<RateComment>(locator);
  registerUseCase<ReportComment>(locator);
  registerUseCase<GetReplies>(locator);
  // CommentBloc is registered further down, which works because this runs later. The bloc must not
  // ask for this cubit in return, or building either would never end.
  locator.registerLazySingleton<CommentActionCubit>([&locator] {
    return std::make_shared<CommentActionCubit>(locator.get<CreateComment>(), locator.get<CommentBloc>());
  });
  locator.registerLazySingleton<CommentBloc>([&locator] {
    return std::make_shared<CommentBloc>(locator.get<GetComments>(), locator.get<RateComment>(),
                                         locator.get<ReportComment>(), locator.get<CreateComment>());
  });
  locator.registerLazySingleton<CommentReplyCubit>(
      [&locator] { return std::make_shared<CommentReplyCubit>(locator.get<GetReplies>()); });
}
