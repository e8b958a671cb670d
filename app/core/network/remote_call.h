#pragma once

// The one remote-call helper that every data source uses. It runs the service's call rules:
//  1. member-only calls carry "Authorization: Bearer <token>" (the word null without a token)
//     and "Accept: application/json"; public calls carry no header;
//  2. send once, never again on a broken connection; a reply silent for the inactivity timeout
//     fails as a lost connection does, and one past the size bound is refused unread (a compressed
//     one as soon as it inflates past it), its catch-all text saying so;
//  3. inflate a compressed body (gzip, deflate), then decode the whole body as JSON before any
//     test (unless the call reads the raw body); a body that is no JSON, or a damaged compressed
//     one, fails with a short text of ours, the parser's message is only logged.
//     Inflating and decoding run on a thread of its own, one reply at a time in the order they
//     arrived, and the call resumes on its own thread: a large reply never holds up the window, and
//     results still come back in the order their replies did. Steps 4 and 5 run there too, so an operation's
//     parser must be pure work on the reply (no widgets, no database, no shared state);
//  4. judge the reply by the operation's tests, in the operation's order;
//  5. build the result with the operation's parser;
//  6. turn every error into a ServerException with status 400: the service's message, the
//     socket-failure text, or the operation's catch-all text (followed by what failed, for a reply
//     past the size bound).

#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/error/server_exception.h"
#include "core/json/json_reader.h"
#include "core/network/http_client.h"

// The text a failure ends in when nothing more specific applies; some operations append the
// error's own description.
struct CatchAll {
  QString text;
  bool appendDescription = false;

  QString describe(const QString& description) const;
  // The text followed by what failed, whether or not it tells other errors' descriptions: for a
  // failure that no operation has a text for (a reply past the size bound).
  QString naming(const QString& what) const;

  static CatchAll unexpectedErrorWithDescription();  // "Unexpected Error " + description
  static CatchAll unexpectedError();                 // "Unexpected Error"
  static CatchAll anUnexpectedErrorOccurred(bool withDescription);
  static CatchAll unknownError();  // "Unknown Error"
  static CatchAll oops();          // "Opps, something went wrong"
  static CatchAll fixed(QString text);
};

// A test that a reply must pass.
enum class ReplyCheck {
  // "status" equal to the refusal number fails with the text under the message key.
  Envelope,
  // Only HTTP 200 succeeds; a failure takes the reply's message or goes through handleHttpError.
  HttpStatus,
  // Only HTTP 200 with "status" equal to 1 succeeds; anything else goes through handleHttpError
  // with the HTTP status and the reply's "message" (an HTTP 200 refusal without one thus reads
  // "Something went wrong").
  HttpOkAndStatusOne,
};

// How an HTTP-tested call reports a failed status.
enum class HttpFailureText {
  ReplyMessage,     // the reply's text under the message key, with 400
  HandleHttpError,  // handleHttpError with the status and the reply's "message" (or none)
};

// Everything that differs from one service operation to the next.
struct CallPolicy {
  bool memberOnly = false;
  bool decodeJson = true;
  std::vector<ReplyCheck> checks;
  double envelopeRefusal = 0;
  std::string envelopeMessageKey = "message";
  HttpFailureText httpFailure = HttpFailureText::HandleHttpError;
  std::string httpMessageKey = "message";
  CatchAll catchAll = CatchAll::unexpectedErrorWithDescription();
  // The text of a socket-level failure; none sends it to the catch-all text instead.
  std::optional<QString> socketFailureText = QStringLiteral("No internet connection");
  // A member-only call about a token the session may no longer hold (revoking it at sign-out)
  // sends this one instead of asking the token source.
  std::optional<QString> token;

  static CallPolicy member();
  static CallPolicy publicCall();

  CallPolicy& envelope(double refusal = 0, std::string messageKey = "message");
  CallPolicy& httpStatus(HttpFailureText failure = HttpFailureText::HandleHttpError,
                         std::string messageKey = "message");
  // Success needs HTTP 200 and "status" 1 together.
  CallPolicy& httpOkAndStatusOne();
  CallPolicy& rawBody();
  CallPolicy& failWith(CatchAll text);
  CallPolicy& socketFailuresAs(std::optional<QString> text);
  CallPolicy& withToken(QString token);
};

// A reply that passed its tests, for the operation's parser.
struct RemoteReply {
  int status = 0;
  QByteArray body;
  Json json;  // null in raw-body mode

  // The payload under "data"; a missing or null "data" fails the call.
  const Json& data() const;
};

// Supplies the member's token for member-only calls; the session store plugs itself in.
using TokenSource = std::function<QCoro::Task<std::optional<QString>>()>;
void setTokenSource(TokenSource source);

// Raised for a transport failure of the network itself (refused, unreachable, broken).
class SocketFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a reply that passed its tests, on the decoder's thread; what it raises fails the call.
using ReplyReader = std::function<void(const RemoteReply&)>;

namespace remote {
// Steps 1 to 4, and the reader if one is given; raises whatever went wrong, untranslated.
QCoro::Task<RemoteReply> exchange(HttpRequest request, CallPolicy policy, ReplyReader read = {});
// Step 6: the ServerException that an error leaves the data source as.
ServerException translate(std::exception_ptr error, const CallPolicy& policy);
// Step 1: the headers of a member-only call; the given token, or else the token source's.
QCoro::Task<QList<std::pair<QByteArray, QByteArray>>> memberHeaders(std::optional<QString> token = std::nullopt);
// Replies received but not yet handed back to their calls (being decoded, or waiting for their
// turn): the program's end and the tests' settling wait for them as for replies still arriving.
int repliesInHand();

// Frees a large reply's decoded JSON on a pool thread once the call is done with it: a tree of a
// hundred thousand records takes as long to free as to build.
class FreeWhenDone {
 public:
  explicit FreeWhenDone(RemoteReply& reply) : reply_(reply) {}
  ~FreeWhenDone();
  FreeWhenDone(const FreeWhenDone&) = delete;
  FreeWhenDone& operator=(const FreeWhenDone&) = delete;

 private:
  RemoteReply& reply_;
};
}  // namespace remote

namespace remote {
// Runs `parse` where the reply is decoded and keeps its value for the call. Shared, because the
// reader may outlive a call whose owner went while it was being read.
template <class Value, class Parse>
ReplyReader readerInto(std::shared_ptr<std::optional<Value>> slot, Parse parse) {
  return [slot = std::move(slot), parse = std::make_shared<Parse>(std::move(parse))](const RemoteReply& reply) {
    slot->emplace((*parse)(reply));
  };
}
}  // namespace remote

// Runs one service operation; raises only ServerException (status 400).
template <class Parse>
auto remoteCall(HttpRequest request, CallPolicy policy, Parse parse)
    -> QCoro::Task<std::decay_t<std::invoke_result_t<Parse, const RemoteReply&>>> {
  using Value = std::decay_t<std::invoke_result_t<Parse, const RemoteReply&>>;
  std::exception_ptr error;
  try {
    auto value = std::make_shared<std::optional<Value>>();
    RemoteReply reply =
        co_await remote::exchange(std::move(request), policy, remote::readerInto<Value>(value, std::move(parse)));
    remote::FreeWhenDone freed(reply);
    co_return std::move(**value);
  } catch (...) {
    error = std::current_exception();
  }
  throw remote::translate(error, policy);
}

// The never-raise form: any failure at all gives no value.
template <class Parse>
auto remoteCallOrNull(HttpRequest request, CallPolicy policy, Parse parse)
    -> QCoro::Task<std::optional<std::decay_t<std::invoke_result_t<Parse, const RemoteReply&>>>> {
  using Value = std::decay_t<std::invoke_result_t<Parse, const RemoteReply&>>;
  try {
    auto value = std::make_shared<std::optional<Value>>();
    RemoteReply reply =
        co_await remote::exchange(std::move(request), policy, remote::readerInto<Value>(value, std::move(parse)));
    remote::FreeWhenDone freed(reply);
    co_return std::move(*value);
  } catch (...) {
  }
  co_return std::nullopt;
}
