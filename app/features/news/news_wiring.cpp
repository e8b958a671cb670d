/*
 * Tells the service locator how to build the news feature. Each lambda resolves its own
 * dependencies through the locator when it runs, so asking for a state holder pulls in the use
 * cases that its constructor takes.
 */
#include "features/news/news_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/domain/usecases/get_form_data.h"
#include "features/news/domain/usecases/get_new.h"
#include "features/news/domain/usecases/get_news_detail.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

void initNews() {
  ServiceLocator& locator = serviceLocator();
  // Public calls: they need no session.
  locator.registerFactory<RemoteNewsDatasource>([] { return std::make_shared<RemoteNewsDatasourceImpl>(); });
  // The lambda holds the locator by reference, not by copy, so the locator must outlive the
  // registrations made here. The same holds for the two singletons below.
  locator.registerFactory<NewsRepository>(
      [&locator] { return std::make_shared<NewsRepositoryImpl>(locator.get<RemoteNewsDatasource>()); });
  registerUseCase<GetNew>(locator);
  registerUseCase<GetNewsDetail>(locator);
  registerUseCase<GetFormData>(locator);
  locator.registerLazySingleton<NewsBloc>(
      [&locator] { return std::make_shared<NewsBloc>(locator.get<GetNew>(), locator.get<GetNewsDetail>()); });
  locator.registerLazySingleton<FilterdataCubit>(
      [&locator] { return std::make_shared<FilterdataCubit>(locator.get<GetFormData>()); });
}
