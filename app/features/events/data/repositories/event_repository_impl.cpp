/*
 * Forwards both calls to the data source and lets passThroughTask wrap its plain-value tasks as
 * tasks of a Result, the form the use cases return.
 */
#include "features/events/data/repositories/event_repository_impl.h"

#include <utility>

#include "core/network/repository_forms.h"

EventRepositoryImpl::EventRepositoryImpl(std::shared_ptr<RemoteEventDatasource> remote) : remote_(std::move(remote)) {}

QCoro::Task<Result<QList<Event>>> EventRepositoryImpl::getEvents(int limit, int offset) {
  return passThroughTask(remote_->getEvents(limit, offset));
}

QCoro::Task<Result<QString>> EventRepositoryImpl::setReminder(QString date, QString slug) {
  return passThroughTask(remote_->setReminder(std::move(date), std::move(slug)));
}
