/*
 * Composes addresses from a fixed path and the caller's data, escaped when it is text and written
 * in decimal when it is a number, and lets ServiceAddress::api put them under the service base.
 */
#include "core/apis/apis.h"

#include "core/apis/service_address.h"

namespace {
QString s(const QString& piece) { return ServiceAddress::segment(piece); }
// Digits and a minus sign need no escaping in a path.
QString n(qint64 number) { return QString::number(number); }
}  // namespace

QUrl Apis::getPage(const QString& slug) { return ServiceAddress::api("/pages/" + s(slug)); }
QUrl Apis::sendScreenshot(const QString& orderId) { return ServiceAddress::api("/orders/attachment/" + s(orderId)); }
QUrl Apis::deleteMessage(qint64 id) { return ServiceAddress::api("/members/messages/" + n(id)); }
QUrl Apis::reportQuestion(qint64 id) { return ServiceAddress::api("/classroom/report/" + n(id)); }
QUrl Apis::verifyOtp(const QString& code) { return ServiceAddress::api("/members/verify-otp/" + s(code)); }
QUrl Apis::deleteGroup(qint64 id) { return ServiceAddress::api("/groups/member/groups/" + n(id)); }
QUrl Apis::deleteOrder(qint64 id) { return ServiceAddress::api("/orders/" + n(id)); }
QUrl Apis::getEvent(const QString& slug) { return ServiceAddress::api("/events/post_html_slug/" + s(slug)); }
QUrl Apis::getPost(qint64 id) { return ServiceAddress::api("/blog/post_html/" + n(id)); }
// A limit of 20 and an offset of 40 become the fields limit=20 and offset=40, in this order.
QUrl Apis::getEvents(qint64 limit, qint64 offset) {
  return ServiceAddress::api("/events", {{"limit", n(limit)}, {"offset", n(offset)}});
}
