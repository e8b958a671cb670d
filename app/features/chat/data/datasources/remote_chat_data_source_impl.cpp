/*
 * Turns each chat operation into one HTTP request and its reply into entities or a plain true. A
 * method picks a CallPolicy, packs the request into a build function and passes both, with a
 * parser, to sendWithToken, which adds the token and runs remoteCall. Work that must come earlier,
 * such as reading a picture or the stored member id, has its own try block, and its errors are
 * translated with the same policy. Callers therefore see one kind of failure wherever it arose.
 */
#include "features/chat/data/datasources/remote_chat_data_source_impl.h"

#include <QUrlQuery>
#include <stdexcept>

#include "core/apis/member_chat_account.h"
#include "core/apis/service_address.h"
#include "core/network/connection_checker.h"
#include "core/network/picture_part.h"
#include "core/network/remote_call.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/chat/data/models/friend_model.h"
#include "features/chat/data/models/message_model.h"
#include "features/chat/data/models/user_contact_model.h"

namespace {

// The base policy of every call here; the argument decides how errors that nothing else covers are
// reported.
CallPolicy chatPolicy(CatchAll catchAll = CatchAll::unexpectedError()) {
  return CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).failWith(std::move(catchAll));
}

// A send the service refuses in an HTTP 200 reply ("status" 0) is no send: the member keeps the
// text and reads the service's message.
CallPolicy sendPolicy() { return chatPolicy().envelope(); }

// The reply's "data" as a list; anything else fails the whole call.
const Json& dataList(const RemoteReply& reply) {
  // The result refers into the reply, so it may be used only while the reply lives.
  const Json& data = reply.data();
  if (!data.is_array()) json::fail("data", "list", &data);
  return data;
}

// Model derives from Entity, and push_back keeps just the Entity part of each parsed record. This
// loses nothing as long as the models add no fields of their own.
template <class Model, class Entity>
QList<Entity> readList(const RemoteReply& reply) {
  QList<Entity> rows;
  json::forEachRecord(dataList(reply), "data", [&](const Json& entry) { rows.push_back(Model::fromJson(entry)); });
  return rows;
}

// Form fields travel as text, so callers turn ids into decimal strings first: 17 is sent as "17".
MultipartPart textPart(const QString& name, const QString& value) {
  return MultipartPart{name, value.toUtf8(), std::nullopt, QByteArray()};
}

// Runs one call with the session's token ("null" without one); a failure before the request
// (the token store, the stored user, a picture) leaves the way the call's own errors do.
template <class Parse>
auto sendWithToken(std::shared_ptr<AuthUserDataLocalSource> session, std::function<HttpRequest()> build,
                   CallPolicy policy, Parse parse)
    -> QCoro::Task<std::decay_t<std::invoke_result_t<Parse, const RemoteReply&>>> {
  // These live outside the try block because the code after it needs them. The parameters are
  // taken by value so that the coroutine owns them while it is suspended.
  std::exception_ptr error;
  std::optional<QString> token;
  HttpRequest request;
  try {
    token = co_await session->getToken();
    // Building inside the try block gives an exception from build the same translation as a failed
    // token read.
    request = build();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) throw remote::translate(error, policy);
  // A missing token does not stop the call: the request still goes out, carrying the text "null".
  // This comes after the translation above, which needs only the policy's error rules.
  policy.withToken(token.value_or(QStringLiteral("null")));
  // This await stays outside the try block, so errors from remoteCall, which has the policy
  // itself, are not translated a second time.
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

// The parser of both sends. It ignores the reply's content, so a send yields true or throws and
// never returns false.
bool accepted(const RemoteReply&) { return true; }

}  // namespace

RemoteChatDataSourceImpl::RemoteChatDataSourceImpl(std::shared_ptr<AuthUserDataLocalSource> session,
                                                   std::shared_ptr<ConnectionChecker> connection)
    : session_(std::move(session)), connection_(std::move(connection)) {}

QCoro::Task<QList<Message>> RemoteChatDataSourceImpl::getMessages(qint64 friendId, qint64 limit, qint64 offset) {
  // Captures plain values, so nothing in it depends on this object when sendWithToken runs it
  // later.
  std::function<HttpRequest()> build = [friendId, limit, offset] {
    QUrl url = MemberChatAccount::getMessages(friendId);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("limit"), QString::number(limit));
    query.addQueryItem(QStringLiteral("offset"), QString::number(offset));
    // setQuery replaces the whole query of the address; limit 500 and offset 0 give
    // "limit=500&offset=0".
    url.setQuery(query);
    return HttpRequest::get(std::move(url));
  };
  auto parse = [](const RemoteReply& reply) {
    QList<Message> messages;
    json::forEachRecord(dataList(reply), "messages", [&](const Json& entry) {
      // A null entry becomes a placeholder row instead of being skipped, so the list still has a
      // row for it.
      messages.push_back(entry.is_null() ? MessageModel::placeholder() : MessageModel::fromJson(entry));
    });
    return messages;
  };
  // The copy gives the call its own share of the session store.
  auto session = session_;
  CallPolicy policy = chatPolicy();
  co_return co_await sendWithToken(std::move(session), std::move(build), std::move(policy), std::move(parse));
}

QCoro::Task<bool> RemoteChatDataSourceImpl::sendMessage(std::optional<QString> image, QString message,
                                                        qint64 receiverId) {
  // Created before the picture is read, because a failed read is translated with it.
  CallPolicy policy = sendPolicy();
  // The picture as the file part "image", read before the call; one it refuses fails the send the
  // way the call's own errors do.
  std::optional<MultipartPart> picture;
  std::exception_ptr error;
  try {
    // Without an image nothing is awaited here and the request has only its two text parts.
    if (image) {
      QString name = QStringLiteral("image");
      QString source = *image;
      picture = co_await picturePart(std::move(name), std::move(source));
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) throw remote::translate(error, policy);
  std::function<HttpRequest()> build = [picture = std::move(picture), message = std::move(message), receiverId] {
    QList<MultipartPart> parts{textPart(QStringLiteral("receiver_id"), QString::number(receiverId)),
                               textPart(QStringLiteral("message"), message)};
    // The captures are const inside the lambda, so this copies the picture part and leaves the
    // captured one intact.
    if (picture) parts.push_back(*picture);
    HttpRequest request = HttpRequest::post(ServiceAddress::api(QStringLiteral("/members/messages")));
    request.body = std::move(parts);
    return request;
  };
  // The member is read after the wait for the picture, so this object must live at least that
  // long.
  auto session = session_;
  co_return co_await sendWithToken(std::move(session), std::move(build), std::move(policy), accepted);
}

QCoro::Task<bool> RemoteChatDataSourceImpl::composeMessage(QString message, qint64 userId) {
  std::function<HttpRequest()> build = [message = std::move(message), userId] {
    // The addressee's field is "user_id" here, while sendMessage uses "receiver_id"; the two are
    // not interchangeable.
    QList<MultipartPart> parts{textPart(QStringLiteral("user_id"), QString::number(userId)),
                               textPart(QStringLiteral("message"), message)};
    HttpRequest request = HttpRequest::post(ServiceAddress::api(QStringLiteral("/members/v2/compose")));
    request.body = std::move(parts);
    return request;
  };
  auto session = session_;
  CallPolicy policy = sendPolicy();
  co_return co_await sendWithToken(std::move(session), std::move(build), std::move(policy), accepted);
}

QCoro::Task<QList<UserContact>> RemoteChatDataSourceImpl::getContacts() {
  CallPolicy policy = chatPolicy();
  // Stays empty when no user is stored. The throw below then takes that case through the same
  // catch and translation as a failed read.
  std::optional<qint64> memberId;
  std::exception_ptr error;
  try {
    std::optional<UserModel> user = co_await session_->getUser();
    if (user) memberId = user->userId;
    if (!memberId) throw std::runtime_error("no signed-in member is stored");
  } catch (...) {
    error = std::current_exception();
  }
  // Past this line memberId holds a value, which the capture below relies on when it dereferences
  // it.
  if (error) throw remote::translate(error, policy);
  // Both headers go out: the token is what lets the service check that the caller is that member.
  std::function<HttpRequest()> build = [id = *memberId] {
    return HttpRequest::get(MemberChatAccount::getContacts(id));
  };
  auto session = session_;
  co_return co_await sendWithToken(std::move(session), std::move(build), std::move(policy),
                                   readList<UserContactModel, UserContact>);
}

QCoro::Task<QList<Friend>> RemoteChatDataSourceImpl::getFriends() {
  // No member id is sent; only the token tells the service whose list is wanted.
  std::function<HttpRequest()> build = [] {
    return HttpRequest::get(ServiceAddress::api(QStringLiteral("/members/friends")));
  };
  auto session = session_;
  // Differs from the other calls in its catch-all, which reports an unexpected error with its
  // description.
  CallPolicy policy = chatPolicy(CatchAll::unexpectedErrorWithDescription());
  co_return co_await sendWithToken(std::move(session), std::move(build), std::move(policy),
                                   readList<FriendModel, Friend>);
}
