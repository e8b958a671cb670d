#include "core/network/remote_call.h"

#include "core/error/handle_http_error.h"

namespace {

TokenSource& tokenSource() {
  static TokenSource source;
  return source;
}

void checkEnvelope(const Json& json, const CallPolicy& policy) {
  const Json* status = json::find(json, "status");
  // A status that is not a number never counts as a refusal.
  if (status && status->is_number() && status->get<double>() == policy.envelopeRefusal) {
    throw ServerException(json::required<QString>(json, policy.envelopeMessageKey), 400);
  }
}

void checkHttpStatus(int status, const Json& json, const CallPolicy& policy) {
  if (status == 200) return;
  if (policy.httpFailure == HttpFailureText::ReplyMessage) {
    throw ServerException(json::required<QString>(json, policy.httpMessageKey), 400);
  }
  std::optional<QString> message;
  if (policy.decodeJson) message = json::nullable<QString>(json, "message");
  handleHttpError(status, message);
}

void checkHttpOkAndStatusOne(int status, const Json& json) {
  const Json* envelope = json::find(json, "status");
  const bool accepted = envelope && envelope->is_number() && envelope->get<double>() == 1;
  if (status == 200 && accepted) return;
  handleHttpError(status, json::nullable<QString>(json, "message"));
}

}  // namespace

QString CatchAll::describe(const QString& description) const { return appendDescription ? text + description : text; }

CatchAll CatchAll::unexpectedErrorWithDescription() { return {QStringLiteral("Unexpected Error "), true}; }
CatchAll CatchAll::unexpectedError() { return {QStringLiteral("Unexpected Error"), false}; }
CatchAll CatchAll::anUnexpectedErrorOccurred(bool withDescription) {
  return withDescription ? CatchAll{QStringLiteral("An unexpected error occurred "), true}
                         : CatchAll{QStringLiteral("An unexpected error occurred"), false};
}
CatchAll CatchAll::unknownError() { return {QStringLiteral("Unknown Error"), false}; }
CatchAll CatchAll::oops() { return {QStringLiteral("Opps, something went wrong"), false}; }
CatchAll CatchAll::fixed(QString text) { return {std::move(text), false}; }

CallPolicy CallPolicy::member() {
  CallPolicy policy;
  policy.memberOnly = true;
  return policy;
}

CallPolicy CallPolicy::publicCall() { return CallPolicy{}; }

CallPolicy& CallPolicy::envelope(double refusal, std::string messageKey) {
  checks.push_back(ReplyCheck::Envelope);
  envelopeRefusal = refusal;
  envelopeMessageKey = std::move(messageKey);
  return *this;
}

CallPolicy& CallPolicy::httpStatus(HttpFailureText failure, std::string messageKey) {
  checks.push_back(ReplyCheck::HttpStatus);
  httpFailure = failure;
  httpMessageKey = std::move(messageKey);
  return *this;
}

CallPolicy& CallPolicy::httpOkAndStatusOne() {
  checks.push_back(ReplyCheck::HttpOkAndStatusOne);
  return *this;
}

CallPolicy& CallPolicy::rawBody() {
  decodeJson = false;
  return *this;
}

CallPolicy& CallPolicy::failWith(CatchAll text) {
  catchAll = std::move(text);
  return *this;
}

CallPolicy& CallPolicy::socketFailuresAs(std::optional<QString> text) {
  socketFailureText = std::move(text);
  return *this;
}

CallPolicy& CallPolicy::withToken(QString given) {
  token = std::move(given);
  return *this;
}

const Json& RemoteReply::data() const {
  const Json* data = json::find(json, "data");
  if (!data || data->is_null()) json::fail("data", "a payload", data);
  return *data;
}

void setTokenSource(TokenSource source) { tokenSource() = std::move(source); }

namespace remote {

QCoro::Task<QList<std::pair<QByteArray, QByteArray>>> memberHeaders(std::optional<QString> token) {
  if (!token) {
    if (auto& source = tokenSource()) token = co_await source();
  }
  // Without a stored token the call still goes out; the service refuses it.
  const QByteArray value = token ? token->toUtf8() : QByteArrayLiteral("null");
  co_return QList<std::pair<QByteArray, QByteArray>>{
      {QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + value},
      {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
  };
}

QCoro::Task<RemoteReply> exchange(HttpRequest request, CallPolicy policy) {
  if (policy.memberOnly) {
    std::optional<QString> given = policy.token;
    request.headers = co_await memberHeaders(std::move(given));
  }

  HttpReply reply = co_await HttpClient::shared().send(std::move(request));
  // Refused before anything reads it: no real reply comes near the bound.
  if (reply.tooLarge) throw std::runtime_error("(the service's reply is too large)");
  if (isSocketLevelError(reply.error)) throw SocketFailure(reply.errorString.toStdString());
  if (!reply.hasStatus()) throw std::runtime_error(reply.errorString.toStdString());

  RemoteReply result{reply.status, std::move(reply.body), Json()};
  if (policy.decodeJson) result.json = json::parseReply(result.body);

  for (ReplyCheck check : policy.checks) {
    if (check == ReplyCheck::Envelope) {
      checkEnvelope(result.json, policy);
    } else if (check == ReplyCheck::HttpOkAndStatusOne) {
      checkHttpOkAndStatusOne(result.status, result.json);
    } else {
      checkHttpStatus(result.status, result.json, policy);
    }
  }
  co_return result;
}

ServerException translate(std::exception_ptr error, const CallPolicy& policy) {
  try {
    std::rethrow_exception(error);
  } catch (const ServerException& e) {
    return ServerException(e.message, 400);
  } catch (const SocketFailure& e) {
    if (policy.socketFailureText) return ServerException(*policy.socketFailureText, 400);
    return ServerException(policy.catchAll.describe(QString::fromStdString(e.what())), 400);
  } catch (const std::exception& e) {
    return ServerException(policy.catchAll.describe(QString::fromStdString(e.what())), 400);
  } catch (...) {
    return ServerException(policy.catchAll.describe(QStringLiteral("unknown error")), 400);
  }
}

}  // namespace remote
