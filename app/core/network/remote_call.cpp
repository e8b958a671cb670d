#include "core/network/remote_call.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/error/handle_http_error.h"
#include "core/network/reply_encoding.h"
#include "core/utils/future_result.h"

namespace {

std::atomic<int> inHandCount{0};

// Counts a reply from its arrival until its call has it back.
struct InHand {
  InHand() { ++inHandCount; }
  ~InHand() { --inHandCount; }
  InHand(const InHand&) = delete;
  InHand& operator=(const InHand&) = delete;
};

// The one thread that decodes replies. A single thread takes its jobs in the order given, so
// replies are decoded, and handed back, in the order they arrived. It goes with the application.
QThreadPool* decoder() {
  static std::mutex mutex;
  static QThreadPool* pool = nullptr;
  std::lock_guard lock(mutex);
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setObjectName(QStringLiteral("reply decoder"));
    pool->setMaxThreadCount(1);
    QObject::connect(pool, &QObject::destroyed, [] {
      std::lock_guard gone(mutex);
      pool = nullptr;
    });
  }
  return pool;
}

// A reply's body made plain and decoded, or why it could not be.
struct Decoded {
  QByteArray body;
  Json json;
  std::exception_ptr error;
};

// Smaller trees free in well under a millisecond; not worth a trip to another thread.
constexpr qsizetype kFreeOffThreadBytes = 256 * 1024;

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

// The operation's tests, in the operation's order.
void runChecks(const RemoteReply& reply, const CallPolicy& policy) {
  for (ReplyCheck check : policy.checks) {
    if (check == ReplyCheck::Envelope) {
      checkEnvelope(reply.json, policy);
    } else if (check == ReplyCheck::HttpOkAndStatusOne) {
      checkHttpOkAndStatusOne(reply.status, reply.json);
    } else {
      checkHttpStatus(reply.status, reply.json, policy);
    }
  }
}

}  // namespace

QString CatchAll::describe(const QString& description) const { return appendDescription ? text + description : text; }

QString CatchAll::naming(const QString& what) const {
  return appendDescription ? text + what : text + QLatin1Char(' ') + what;
}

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

QCoro::Task<RemoteReply> exchange(HttpRequest request, CallPolicy policy, ReplyReader read) {
  if (policy.memberOnly) {
    std::optional<QString> given = policy.token;
    request.headers = co_await memberHeaders(std::move(given));
  }

  HttpReply reply = co_await HttpClient::shared().send(std::move(request));
  const InHand inHand;
  // Every reply takes its turn on the decoder, failures and raw bodies too, so that none overtakes
  // one still being decoded or read. The wait resumes through this thread's event loop (a
  // watcher's signal, never at once), which keeps the turns in order here as well.
  const bool usable = !reply.tooLarge && !isSocketLevelError(reply.error) && reply.hasStatus();
  // A named future: g++ 12 destroys twice a temporary built inside a co_await expression.
  QFuture<Decoded> decoding =
      QtConcurrent::run(decoder(), [body = reply.body, encoding = reply.contentEncoding, status = reply.status, usable,
                                    policy, read = std::move(read)] {
        Decoded decoded;
        if (!usable) return decoded;
        try {
          // A compressed body is inflated here, under the same bound as one that came plain.
          RemoteReply tested{status, decodeContent(body, encoding, kMaxReplyBytes), Json()};
          if (policy.decodeJson) tested.json = json::parseReply(tested.body);
          // The tests and the reader are pure work on the reply: they run here too, in the same turn.
          runChecks(tested, policy);
          if (read) read(tested);
          decoded.body = std::move(tested.body);
          decoded.json = std::move(tested.json);
        } catch (...) {
          decoded.error = std::current_exception();
        }
        return decoded;
      });
  Decoded decoded = co_await takeWhenFinished(std::move(decoding));

  // Refused before anything reads it: no real reply comes near the bound.
  if (reply.tooLarge) throw ReplyTooLarge();
  if (isSocketLevelError(reply.error)) throw SocketFailure(reply.errorString.toStdString());
  if (!reply.hasStatus()) throw std::runtime_error(reply.errorString.toStdString());
  RemoteReply result{reply.status, std::move(decoded.body), std::move(decoded.json)};
  FreeWhenDone freed(result);  // should a test or the reader have refused the reply
  if (decoded.error) std::rethrow_exception(decoded.error);
  co_return std::move(result);
}

int repliesInHand() { return inHandCount.load(); }

FreeWhenDone::~FreeWhenDone() {
  if (!reply_.json.is_structured() || reply_.body.size() < kFreeOffThreadBytes) return;
  auto tree = std::make_shared<Json>(std::move(reply_.json));
  reply_.json = Json();
  QThreadPool::globalInstance()->start([tree = std::move(tree)]() mutable { tree.reset(); });
}

ServerException translate(std::exception_ptr error, const CallPolicy& policy) {
  try {
    std::rethrow_exception(error);
  } catch (const ServerException& e) {
    return ServerException(e.message, 400);
  } catch (const ReplyTooLarge& e) {
    // No operation has a text of its own for this: its catch-all says what failed, also where it
    // tells no error's description ("Unknown Error" alone would leave the student guessing).
    return ServerException(policy.catchAll.naming(QString::fromUtf8(e.what())), 400);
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
