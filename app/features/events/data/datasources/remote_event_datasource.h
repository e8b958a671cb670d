#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include "features/events/domain/entities/event.h"

// The event calls of the service; each raises ServerException on failure.
class RemoteEventDatasource {
 public:
  virtual ~RemoteEventDatasource() = default;
  virtual QCoro::Task<QList<Event>> getEvents(int limit, int offset) = 0;
  virtual QCoro::Task<QString> setReminder(QString date, QString slug) = 0;
};

// The list is a public call judged by its envelope; the reminder a member call judged by its
// HTTP status alone (200 is "Reminder set", whatever the envelope says). Anything unexpected
// fails with "Unexpected Error " and the error's text.
class RemoteEventDatasourceImpl : public RemoteEventDatasource {
 public:
  static inline const QString kReminderSet = QStringLiteral("Reminder set");

  QCoro::Task<QList<Event>> getEvents(int limit, int offset) override;
  QCoro::Task<QString> setReminder(QString date, QString slug) override;

  // The reminder address of an event: its slug as one percent-encoded path segment.
  static QUrl reminderAddress(const QString& slug);
};
