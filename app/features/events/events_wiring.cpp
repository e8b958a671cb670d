/*
 * Ties the events classes together in the service locator, from the remote data source up to the
 * bloc. The repository and the bloc fetch what they depend on inside their lambdas, when they are
 * made.
 */
#include "features/events/events_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "features/events/data/datasources/remote_event_datasource.h"
#include "features/events/data/repositories/event_repository_impl.h"
#include "features/events/domain/usecases/get_event.h"
#include "features/events/domain/usecases/set_reminder.h"
#include "features/events/presentation/bloc/event_bloc.h"

void initEvent() {
  ServiceLocator& locator = serviceLocator();
  // The member's token reaches the reminder call through the remote-call path's token source.
  locator.registerFactory<RemoteEventDatasource>([] { return std::make_shared<RemoteEventDatasourceImpl>(); });
  // The capture refers to the locator itself, not to a local of initEvent, so it stays valid for
  // as long as the locator lives.
  locator.registerFactory<EventRepository>(
      [&locator] { return std::make_shared<EventRepositoryImpl>(locator.get<RemoteEventDatasource>()); });
  registerUseCase<GetEvent>(locator);
  registerUseCase<SetReminder>(locator);
  locator.registerLazySingleton<EventBloc>(
      [&locator] { return std::make_shared<EventBloc>(locator.get<GetEvent>(), locator.get<SetReminder>()); });
}
