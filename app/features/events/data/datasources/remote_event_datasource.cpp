/*
 * Builds the two event requests and hands each to remoteCall with a policy for judging failure and
 * a reader that turns the accepted reply into a value. The list's reader insists on an "events"
 * array and adds its rows in the order they are visited. The reminder's reader ignores the reply's
 * contents and returns a fixed text.
 */
#include "features/events/data/datasources/remote_event_datasource.h"

#include <QUrl>
#include <utility>

#include "core/apis/apis.h"
#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/events/data/models/event_model.h"

QUrl RemoteEventDatasourceImpl::reminderAddress(const QString& slug) {
  return ServiceAddress::api(QStringLiteral("/events/set-reminder/") + ServiceAddress::segment(slug));
}

QCoro::Task<QList<Event>> RemoteEventDatasourceImpl::getEvents(int limit, int offset) {
  HttpRequest request = HttpRequest::get(Apis::getEvents(limit, offset));
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::unexpectedErrorWithDescription());
  // The reader captures nothing, so it holds no reference that could dangle while the task is
  // suspended.
  return remoteCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    QList<Event> events;
    json::forEachRecord(json::required<json::Array>(reply.data(), "events"), "events",
                        [&](const Json& row) { events.push_back(EventModel::fromJson(row)); });
    return events;
  });
}

QCoro::Task<QString> RemoteEventDatasourceImpl::setReminder(QString date, QString slug) {
  HttpRequest request = HttpRequest::post(reminderAddress(slug));
  // The date goes as the sheet wrote it; an empty one too, and the service decides.
  request.body = QList<FormField>{{QStringLiteral("reminder_date"), std::move(date)}};
  CallPolicy policy = CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError);
  policy.failWith(CatchAll::unexpectedErrorWithDescription());
  // kReminderSet is a static member, which is why the reader can return it without capturing the
  // data source.
  return remoteCall(std::move(request), std::move(policy), [](const RemoteReply&) { return kReminderSet; });
}
