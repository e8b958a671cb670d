#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "core/error/failure.h"
#include "features/events/domain/entities/event.h"

// The events and the member's reminders as failure-or-value results; nothing is cached.
class EventRepository {
 public:
  virtual ~EventRepository() = default;
  virtual QCoro::Task<Result<QList<Event>>> getEvents(int limit, int offset) = 0;
  // The service's acceptance text on success.
  virtual QCoro::Task<Result<QString>> setReminder(QString date, QString slug) = 0;
};
