/*
 * Builds one HTTP request per groups operation, sends it through remoteCall and reads the reply
 * into an entity or the service's message. The methods share one call policy that differs only in
 * its catch-all, and hand request, policy and parser over by move, so none of the three can be
 * used after the call. Failures met before anything is sent, a refused page link or an unreadable
 * picture, go through remote::translate with that same policy, so a caller handles them like a
 * failed call.
 */
#include "features/groups/data/datasources/group_remote_datasource_impl.h"

#include <QDebug>
#include <stdexcept>

#include "core/apis/group_apis.h"
#include "core/apis/service_address.h"
#include "core/network/picture_part.h"
#include "core/network/remote_call.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/groups/data/models/group_model.h"

namespace {

// The member's token goes out on every call: the service tells members' views of a group apart.
CallPolicy groupPolicy(CatchAll catchAll) {
  // The catch-all is the only part an operation chooses: getGroups and groupAction take the
  // variant with a description, the other three the plain one.
  return CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).failWith(std::move(catchAll));
}

// The value travels as UTF-8 bytes, so titles and descriptions in any script keep their
// characters.
MultipartPart textPart(const QString& name, const QString& value) {
  return MultipartPart{name, value.toUtf8(), std::nullopt, QByteArray()};
}

// Parser shared by createGroup and groupAction, whose replies are read for nothing but this text.
QString replyMessage(const RemoteReply& reply) { return json::required<QString>(reply.data(), "message"); }

}  // namespace

GroupRemoteDatasourceImpl::GroupRemoteDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session)
    : session_(std::move(session)) {}

// Limit and offset go out on every call, the other three only when given: limit 22, offset 44 and
// keyword "art" alone give limit=22, offset=44, keyword=art.
QCoro::Task<GroupFeatured> GroupRemoteDatasourceImpl::getGroups(std::optional<GroupSort> filter,
                                                                std::optional<qint64> school, qint64 limit,
                                                                qint64 offset, std::optional<QString> keyword) {
  // In this order; an empty keyword still goes out, a school of 0 does not.
  QList<std::pair<QString, QString>> query{{QStringLiteral("limit"), QString::number(limit)},
                                           {QStringLiteral("offset"), QString::number(offset)}};
  if (keyword) query.push_back({QStringLiteral("keyword"), *keyword});
  if (school && *school != 0) query.push_back({QStringLiteral("school"), QString::number(*school)});
  if (filter) query.push_back({QStringLiteral("filter"), value(*filter)});
  QUrl url = GroupApis::getGroups(query);
  HttpRequest request = HttpRequest::get(std::move(url));
  CallPolicy policy = groupPolicy(CatchAll::unexpectedErrorWithDescription());
  auto parse = [](const RemoteReply& reply) { return GroupFeaturedModel::fromJson(reply.data()); };
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

QCoro::Task<GroupData> GroupRemoteDatasourceImpl::getGroup(QString slug) {
  QUrl url = GroupApis::getGroup(slug);
  qDebug().noquote() << url.toString();
  HttpRequest request = HttpRequest::get(std::move(url));
  CallPolicy policy = groupPolicy(CatchAll::unexpectedError());
  auto parse = [](const RemoteReply& reply) { return GroupDataModel::fromJson(reply.data()); };
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

// Uses the link as the service gave it instead of building an address, and reads the reply with
// the same parser as getGroup.
QCoro::Task<GroupData> GroupRemoteDatasourceImpl::getGroupPage(QString pageUrl) {
  // Made before the request because the refusal below already needs it to translate its error.
  CallPolicy policy = groupPolicy(CatchAll::unexpectedError());
  // Strict parsing makes a malformed link invalid; the tolerant default would try to repair it and
  // could let it pass the test below.
  QUrl url(pageUrl, QUrl::StrictMode);
  // The member's token goes to the service only: a link anywhere else is no page of this group.
  if (!url.isValid() || !ServiceAddress::isServiceUrl(url))
    throw remote::translate(std::make_exception_ptr(std::runtime_error("the page link leaves the service")), policy);
  HttpRequest request = HttpRequest::get(std::move(url));
  auto parse = [](const RemoteReply& reply) { return GroupDataModel::fromJson(reply.data()); };
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

// Works in two stages: the form is put together first, including the wait for the picture, and
// only a complete form is posted.
QCoro::Task<QString> GroupRemoteDatasourceImpl::createGroup(QString title, QString description,
                                                            std::optional<qint64> institutionId, GroupType groupType,
                                                            bool showEmail, bool showPhone,
                                                            std::optional<QString> image) {
  CallPolicy policy = groupPolicy(CatchAll::unexpectedError());
  HttpRequest request = HttpRequest::post(GroupApis::createGroup());
  // Carries a failure out of the form-building block; still null afterwards means that the form is
  // complete.
  std::exception_ptr error;
  try {
    QList<MultipartPart> parts{textPart(QStringLiteral("title"), title),
                               textPart(QStringLiteral("description"), description)};
    // Left out when none is given. An id of 0 would be sent here, unlike the school in getGroups.
    if (institutionId) parts.push_back(textPart(QStringLiteral("institution_id"), QString::number(*institutionId)));
    // Any type other than closed goes out as "open".
    parts.push_back(textPart(QStringLiteral("group_type"),
                             groupType == GroupType::closed ? QStringLiteral("closed") : QStringLiteral("open")));
    // Form fields are text, so both switches are written as "1" or "0" and are sent even when off.
    parts.push_back(textPart(QStringLiteral("show_email"), showEmail ? QStringLiteral("1") : QStringLiteral("0")));
    parts.push_back(textPart(QStringLiteral("show_phone"), showPhone ? QStringLiteral("1") : QStringLiteral("0")));
    if (image) {
      QString name = QStringLiteral("image");
      QString source = *image;
      // Waits for the picture before the body is set, so a failure here means nothing has been
      // sent.
      MultipartPart picture = co_await picturePart(std::move(name), std::move(source));
      parts.push_back(std::move(picture));
    }
    request.body = std::move(parts);
  } catch (...) {
    error = std::current_exception();
  }
  // A picture that cannot be read leaves the way the call's own errors do.
  if (error) throw remote::translate(error, policy);
  // Stands outside the try block, so an error of the call itself is not translated a second time.
  co_return co_await remoteCall(std::move(request), std::move(policy), replyMessage);
}

// The optional switch has three outcomes: none leaves share_contact out, false sends "0" and true
// sends "1". A join with false therefore posts btn_action=join_group and share_contact=0.
QCoro::Task<QString> GroupRemoteDatasourceImpl::groupAction(QString action, QString slug,
                                                            std::optional<bool> shareContact) {
  HttpRequest request = HttpRequest::post(GroupApis::groupAction(slug));
  QList<FormField> form{{QStringLiteral("btn_action"), action}};
  if (shareContact)
    form.push_back({QStringLiteral("share_contact"), *shareContact ? QStringLiteral("1") : QStringLiteral("0")});
  request.body = std::move(form);
  CallPolicy policy = groupPolicy(CatchAll::unexpectedErrorWithDescription());
  co_return co_await remoteCall(std::move(request), std::move(policy), replyMessage);
}
