#pragma once

#include <memory>

#include "features/events/data/datasources/remote_event_datasource.h"
#include "features/events/domain/repositories/event_repository.h"

// Passes the remote calls on; asks no connectivity test, since the call's own failure says it.
class EventRepositoryImpl : public EventRepository {
 public:
  explicit EventRepositoryImpl(std::shared_ptr<RemoteEventDatasource> remote);

  QCoro::Task<Result<QList<Event>>> getEvents(int limit, int offset) override;
  QCoro::Task<Result<QString>> setReminder(QString date, QString slug) override;

 private:
  std::shared_ptr<RemoteEventDatasource> remote_;
};
