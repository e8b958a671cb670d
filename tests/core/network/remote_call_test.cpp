/*
 * Sends real requests through remoteCall to a local fake service and checks what the caller ends
 * up with: a parsed value, or a ServerException with a given text. A table pairs call policies
 * with canned replies and runs each row as its own test. The separate tests after it look at what
 * reaches the service (headers, redirects, body encoding) and at the raw-body and no-throw modes.
 * They share run(), which turns a finished or failed task into one comparable Outcome, and a token
 * source that is installed globally rather than per call. handleHttpError is also called directly
 * at the end, without any network.
 */
#include "core/network/remote_call.h"

#include <gtest/gtest.h>

#include "core/error/handle_http_error.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"

namespace remote_call_test {

// What a call ended in: the parsed value, or the exception's message and status.
struct Outcome {
  // Set when the call returned normally; std::nullopt means that a ServerException was caught and
  // the next two fields describe it.
  std::optional<QString> value;
  QString message;
  // Stays 0 on success, so it can't be mistaken for the 400 that a failed call carries.
  qint64 statusCode = 0;
};

// Waits for the task to finish before returning, so calls made one after another through here
// reach the service in that order. Takes the task by value because it is consumed by the wait.
Outcome run(QCoro::Task<QString> task) {
  try {
    return Outcome{awaitTask(std::move(task)), {}, 0};
  } catch (const ServerException& e) {
    // Catches ServerException alone: an exception of another type leaves run() and fails the test,
    // so a failure that remoteCall did not translate can't pass as an expected outcome.
    return Outcome{std::nullopt, e.message, e.statusCode};
  }
}

// The payload's "value", so that a parser failure shows as the catch-all too.
QString readValue(const RemoteReply& reply) { return json::required<QString>(reply.data(), "value"); }

// The path must start with a slash, since it is appended to the base URL as it is.
QUrl urlOf(const FakeService& service, const char* path) {
  return QUrl(QString::fromStdString(service.baseUrl()) + QString::fromLatin1(path));
}

// One row of the table. A row with a value expects success and leaves message empty; a row with
// std::nullopt expects a failure with exactly this message.
struct ReplyCase {
  const char* name;
  CallPolicy policy;
  FakeReply reply;
  std::optional<QString> value;  // success when set
  QString message;               // else the failure text, always with 400
};

// Judges a reply by the "status" key in its JSON body, with no test of the HTTP status.
CallPolicy envelopeOnly() { return CallPolicy::publicCall().envelope(); }
// Judges a reply by its HTTP status and takes the failure text from handleHttpError, so a 404 with
// an empty object gives "Not found". A 201 counts as a failure too.
CallPolicy httpWithHandler() { return CallPolicy::publicCall().httpStatus(HttpFailureText::HandleHttpError); }

// Rows next to each other often differ in one detail, and that detail is the rule under test. With
// envelope(400), a body status of 400 is refused while 0 goes through to the parser. The status
// must be a number: the text "0" is no refusal under envelope(), and the text "1" is no acceptance
// under httpOkAndStatusOne(). Failures without a usable message, and bodies the parser can't read,
// end in the policy's catch-all text; a dropped connection does so only when
// socketFailuresAs(std::nullopt) takes away its own text.
std::vector<ReplyCase> replyCases() {
  return {
      {"EnvelopeStatusZeroFailsWithMessage", envelopeOnly(),
       FakeReply::json(200, R"({"status":0,"message":"Invalid credentials"})"), std::nullopt, "Invalid credentials"},
      {"EnvelopeStatusOneWithoutMessageSucceeds",
       envelopeOnly(),
       FakeReply::json(200, R"({"status":1,"data":{"value":"ok"}})"),
       "ok",
       {}},
      {"EnvelopeStatusZeroWithoutMessageIsCatchAll", envelopeOnly().failWith(CatchAll::unexpectedError()),
       FakeReply::json(200, R"({"status":0})"), std::nullopt, "Unexpected Error"},
      {"EnvelopeStatusAsTextIsNoRefusal",
       envelopeOnly(),
       FakeReply::json(200, R"({"status":"0","message":"no","data":{"value":"ok"}})"),
       "ok",
       {}},
      {"EnvelopeRefusal400", CallPolicy::publicCall().envelope(400),
       FakeReply::json(200, R"({"status":400,"message":"Already friends"})"), std::nullopt, "Already friends"},
      {"EnvelopeRefusal400LetsStatusZeroThrough",
       CallPolicy::publicCall().envelope(400),
       FakeReply::json(200, R"({"status":0,"message":"x","data":{"value":"ok"}})"),
       "ok",
       {}},
      {"EnvelopeMessageUnderMsg", CallPolicy::publicCall().envelope(0, "msg"),
       FakeReply::json(200, R"({"status":0,"msg":"Refused"})"), std::nullopt, "Refused"},
      {"Http201Fails", httpWithHandler(), FakeReply::json(201, R"({"data":{"value":"ok"}})"), std::nullopt,
       "Something went wrong"},
      {"Http404WithoutMessageIsNotFound", httpWithHandler(), FakeReply::json(404, R"({})"), std::nullopt, "Not found"},
      {"Http402IsSomethingWentWrong", httpWithHandler(), FakeReply::json(402, R"({})"), std::nullopt,
       "Something went wrong"},
      {"Http500KeepsServiceMessage", httpWithHandler(), FakeReply::json(500, R"({"message":"Down for maintenance"})"),
       std::nullopt, "Down for maintenance"},
      {"HttpHtmlErrorPageIsCatchAll", httpWithHandler().failWith(CatchAll::unknownError()),
       FakeReply::text(502, "<html><body>Bad gateway</body></html>"), std::nullopt, "Unknown Error"},
      {"HttpFailureWithReplyMessage", CallPolicy::publicCall().httpStatus(HttpFailureText::ReplyMessage, "msg"),
       FakeReply::json(422, R"({"msg":"Subject is required"})"), std::nullopt, "Subject is required"},
      {"HttpFailureWithoutReplyMessageIsCatchAll",
       CallPolicy::publicCall()
           .httpStatus(HttpFailureText::ReplyMessage, "msg")
           .failWith(CatchAll::fixed("Invalid token")),
       FakeReply::json(422, R"({"message":"wrong key"})"), std::nullopt, "Invalid token"},
      {"EnvelopeBeforeHttp", CallPolicy::publicCall().envelope().httpStatus(),
       FakeReply::json(403, R"({"status":0,"message":"Envelope first"})"), std::nullopt, "Envelope first"},
      {"HttpBeforeEnvelope", CallPolicy::publicCall().httpStatus().envelope(),
       FakeReply::json(403, R"({"status":0,"message":"Http first"})"), std::nullopt, "Http first"},
      {"StatusOneOnHttp200Succeeds",
       CallPolicy::publicCall().httpOkAndStatusOne(),
       FakeReply::json(200, R"({"status":1,"data":{"value":"ok"}})"),
       "ok",
       {}},
      {"StatusZeroOnHttp200TakesTheMessage", CallPolicy::publicCall().httpOkAndStatusOne(),
       FakeReply::json(200, R"({"status":0,"message":"Not yet"})"), std::nullopt, "Not yet"},
      {"StatusZeroOnHttp200WithoutMessage", CallPolicy::publicCall().httpOkAndStatusOne(),
       FakeReply::json(200, R"({"status":0,"data":{"value":"ok"}})"), std::nullopt, "Something went wrong"},
      {"StatusAsTextIsNoAcceptance", CallPolicy::publicCall().httpOkAndStatusOne(),
       FakeReply::json(200, R"({"status":"1","data":{"value":"ok"}})"), std::nullopt, "Something went wrong"},
      {"StatusOneOnHttp403IsRefused", CallPolicy::publicCall().httpOkAndStatusOne(),
       FakeReply::json(403, R"({"status":1})"), std::nullopt, "Forbidden"},
      {"NoTestAcceptsAnyStatus",
       CallPolicy::publicCall(),
       FakeReply::json(500, R"({"data":{"value":"ok"}})"),
       "ok",
       {}},
      {"MissingDataIsCatchAllWithDescription", envelopeOnly(), FakeReply::json(200, R"({"status":1})"), std::nullopt,
       "Unexpected Error 'data': expected a payload, found no value"},
      {"MistypedKeyIsCatchAll", envelopeOnly().failWith(CatchAll::oops()),
       FakeReply::json(200, R"({"status":1,"data":{"value":7}})"), std::nullopt, "Opps, something went wrong"},
      {"EmptyBodyIsCatchAll", CallPolicy::publicCall().failWith(CatchAll::anUnexpectedErrorOccurred(false)),
       FakeReply::text(200, ""), std::nullopt, "An unexpected error occurred"},
      {"DroppedConnectionIsNoInternet", envelopeOnly(), FakeReply::dropped(), std::nullopt, "No internet connection"},
      {"DroppedConnectionWithoutSocketBranchIsCatchAll",
       envelopeOnly().failWith(CatchAll::unknownError()).socketFailuresAs(std::nullopt), FakeReply::dropped(),
       std::nullopt, "Unknown Error"},
  };
}

// Names the row in failure messages instead of dumping its bytes.
void PrintTo(const ReplyCase& row, std::ostream* out) { *out << row.name; }

// The fixture holds no state; it exists to carry the row as the test's parameter.
class RemoteCallReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(RemoteCallReplies, EndAsTheCallRulesSay) {
  const ReplyCase& row = GetParam();
  FakeService service;
  // The answer is registered before the call is started, so the request finds it on arrival.
  service.on("GET", "/api/thing", row.reply);

  // readValue runs on replies that the policy accepts, so a row can also fail in the parser, as
  // with {"value":7}, where text is required.
  Outcome outcome = run(remoteCall(HttpRequest::get(urlOf(service, "/api/thing")), row.policy, readValue));

  // On an unexpected failure the value is empty, so the exception's text is printed to show why.
  if (row.value) {
    EXPECT_EQ(outcome.value, row.value) << outcome.message.toStdString();
  } else {
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_EQ(outcome.message, row.message);
    // The exception carries 400 whatever the HTTP status was: the rows answered with 200, 403, 404
    // or 500 all expect the same number here.
    EXPECT_EQ(outcome.statusCode, 400);
  }
}

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, RemoteCallReplies, ::testing::ValuesIn(replyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing listens on the port, so the failure comes from connecting and no reply exists for the
// envelope test to judge.
TEST(RemoteCall, RefusedPortIsNoInternetConnection) {
  const QUrl url(QStringLiteral("http://127.0.0.1:%1/api/thing").arg(closedPort()));
  Outcome outcome = run(remoteCall(HttpRequest::get(url), CallPolicy::member().envelope(), readValue));
  EXPECT_EQ(outcome.message, "No internet connection");
  EXPECT_EQ(outcome.statusCode, 400);
}

// A member call without a token still sends the header, with the literal word null in the token's
// place, and the call goes on to succeed.
TEST(RemoteCall, MemberHeadersCarryTheTokenOrTheWordNull) {
  struct Row {
    std::optional<QString> token;
    std::string authorization;
  };
  for (const Row& row : {Row{std::nullopt, "Bearer null"}, Row{QStringLiteral("abc.123"), "Bearer abc.123"}}) {
    FakeService service;
    service.on("GET", "/api/me", FakeReply::json(200, R"({"status":1,"data":{"value":"me"}})"));
    // The token is copied into the lambda, so the source does not refer back to the row.
    setTokenSource([token = row.token]() -> QCoro::Task<std::optional<QString>> { co_return token; });

    Outcome outcome =
        run(remoteCall(HttpRequest::get(urlOf(service, "/api/me")), CallPolicy::member().envelope(), readValue));

    EXPECT_EQ(outcome.value, QStringLiteral("me"));
    // Must stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(service.requestCount(), 1u);
    const auto request = service.requests().front();
    EXPECT_EQ(request.header("Authorization"), row.authorization);
    EXPECT_EQ(request.header("Accept"), "application/json");
  }
  setTokenSource({});
}

// The second service would answer with a valid envelope, so following the redirect would show up
// twice: as the value "x" and as a request counted there.
TEST(RemoteCall, TheTokenIsNeverRepeatedToAnotherHostByARedirect) {
  FakeService elsewhere;
  elsewhere.on("GET", "/steal", FakeReply::json(200, R"({"status":1,"data":{"value":"x"}})"));
  FakeService service;
  service.on("GET", "/api/me", FakeReply::redirect(elsewhere.baseUrl() + "/steal"));
  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-123"); });

  Outcome outcome =
      run(remoteCall(HttpRequest::get(urlOf(service, "/api/me")), CallPolicy::member().envelope(), readValue));

  // The source outlasts the call it was installed for, so it is taken away before the checks to
  // keep later tests from seeing this token.
  setTokenSource({});
  EXPECT_FALSE(outcome.value.has_value());
  EXPECT_EQ(elsewhere.requestCount(), 0u);
}

// Each redirect is one hop to the same base URL, and the value returned must come from the
// target's reply.
TEST(RemoteCall, ARedirectWithinTheServiceIsFollowedOnce) {
  FakeService service;
  service.on("GET", "/api/old", FakeReply::redirect(service.baseUrl() + "/api/new"));
  service.on("GET", "/api/new", FakeReply::json(200, R"({"status":1,"data":{"value":"moved"}})"));
  // The target is registered for GET alone: after a 303 the form's POST is followed by a GET, as
  // HTTP defines for that status.
  service.on("POST", "/api/old-form", FakeReply::redirect(service.baseUrl() + "/api/new-form", 303));
  service.on("GET", "/api/new-form", FakeReply::json(200, R"({"status":1,"data":{"value":"seen"}})"));

  Outcome moved =
      run(remoteCall(HttpRequest::get(urlOf(service, "/api/old")), CallPolicy::publicCall().envelope(), readValue));
  HttpRequest form = HttpRequest::post(urlOf(service, "/api/old-form"));
  form.body = QList<FormField>{{"a", "1"}};
  Outcome seen = run(remoteCall(std::move(form), CallPolicy::publicCall().envelope(), readValue));

  EXPECT_EQ(moved.value, QStringLiteral("moved")) << moved.message.toStdString();
  EXPECT_EQ(seen.value, QStringLiteral("seen")) << seen.message.toStdString();
  // Two calls of two requests each, the original and its target; a repeated hop or a resent form
  // would raise the count.
  EXPECT_EQ(service.requestCount(), 4u);
}

// A token is available here, so a missing header shows that the public policy leaves it out, not
// that there was none to send.
TEST(RemoteCall, PublicCallsSendNoAuthorization) {
  FakeService service;
  service.on("GET", "/api/open", FakeReply::json(200, R"({"status":1,"data":{"value":"x"}})"));
  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("secret"); });
  run(remoteCall(HttpRequest::get(urlOf(service, "/api/open")), CallPolicy::publicCall().envelope(), readValue));
  setTokenSource({});
  // The outcome of run() is ignored above, so this is what proves that the request arrived before
  // its headers are examined.
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_FALSE(service.requests().front().header("Authorization").has_value());
}

TEST(RemoteCall, FormAndMultipartBodiesArriveInOrder) {
  FakeService service;
  service.on("POST", "/api/form", FakeReply::json(200, R"({"status":1,"data":{"value":"ok"}})"));
  service.on("POST", "/api/upload", FakeReply::json(200, R"({"status":1,"data":{"value":"ok"}})"));

  HttpRequest form = HttpRequest::post(urlOf(service, "/api/form"));
  // Picks characters that form encoding could corrupt: the plus, equals and ampersand signs would
  // change the meaning of the body, and the naira sign takes three UTF-8 bytes, giving %E2%82%A6.
  // A space is expected as %20, not as a plus.
  form.body = QList<FormField>{{"full_name", "Ada Obi"}, {"message", "a+b=c & ₦1,500"}};
  run(remoteCall(std::move(form), CallPolicy::publicCall().envelope(), readValue));

  HttpRequest upload = HttpRequest::post(urlOf(service, "/api/upload"));
  // The first part is a plain field without a file name; the second is a file. Its content has a
  // byte above 0x7F and ends in CR LF, the same pair that delimits multipart sections, so lost or
  // altered bytes would show. The length of 6 is one byte for \x89, three for PNG and two for the
  // line end.
  upload.body =
      QList<MultipartPart>{{"order", "42", std::nullopt, {}},
                           {"image", QByteArray("\x89PNG\r\n", 6), QStringLiteral("receipt.png"), "image/png"}};
  run(remoteCall(std::move(upload), CallPolicy::member().envelope(), readValue));

  const auto requests = service.requests();
  // Guards the indexing below. The form is at 0 and the upload at 1, because the first call had
  // ended before the second began.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].body, "full_name=Ada%20Obi&message=a%2Bb%3Dc%20%26%20%E2%82%A61%2C500");
  ASSERT_EQ(requests[1].parts.size(), 2u);
  EXPECT_EQ(requests[1].parts[0].name, "order");
  EXPECT_EQ(requests[1].parts[0].content, "42");
  EXPECT_EQ(requests[1].parts[1].name, "image");
  EXPECT_EQ(requests[1].parts[1].fileName, "receipt.png");
  EXPECT_EQ(requests[1].parts[1].content, std::string("\x89PNG\r\n", 6));
}

// The body is not JSON, so the parser reads reply.body itself instead of going through
// reply.data().
TEST(RemoteCall, RawBodyModeReadsPlainReplies) {
  FakeService service;
  service.on("GET", "/api/count", FakeReply::text(200, "4500 questions", "text/plain"));
  Outcome outcome = run(remoteCall(HttpRequest::get(urlOf(service, "/api/count")),
                                   CallPolicy::publicCall().rawBody().failWith(CatchAll::unknownError()),
                                   [](const RemoteReply& reply) { return QString::fromUtf8(reply.body); }));
  EXPECT_EQ(outcome.value, QStringLiteral("4500 questions"));
}

// Covers three ways to fail under one policy: a refusal by the service, a body that is not JSON,
// and a port that refuses the connection. An exception leaving remoteCallOrNull would fail the
// test, since nothing here catches it.
TEST(RemoteCall, NeverRaiseModeGivesNoValueOnAnyFailure) {
  FakeService service;
  service.on("GET", "/api/ok", FakeReply::json(200, R"({"status":1,"data":{"value":"v"}})"));
  service.on("GET", "/api/refused", FakeReply::json(200, R"({"status":0,"message":"no"})"));
  service.on("GET", "/api/bad", FakeReply::text(200, "<html>"));
  const CallPolicy policy = CallPolicy::publicCall().envelope();
  EXPECT_EQ(awaitTask(remoteCallOrNull(HttpRequest::get(urlOf(service, "/api/ok")), policy, readValue)),
            std::optional<QString>("v"));
  for (const char* path : {"/api/refused", "/api/bad"}) {
    EXPECT_EQ(awaitTask(remoteCallOrNull(HttpRequest::get(urlOf(service, path)), policy, readValue)), std::nullopt)
        << path;
  }
  const QUrl closed(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
  EXPECT_EQ(awaitTask(remoteCallOrNull(HttpRequest::get(closed), policy, readValue)), std::nullopt);
}

// Called directly, the function keeps the HTTP status in the exception, unlike remoteCall, whose
// failures carry 400. Statuses without a text of their own, such as 402, 302 and 503, share the
// general one, and a message from the service replaces the standard text: 404 with "Gone" gives
// "Gone", not "Not found".
TEST(HandleHttpError, MapsStatusesAndPrefersTheServiceMessage) {
  struct Row {
    int status;
    std::optional<QString> message;
    QString text;
  };
  const Row rows[] = {
      {400, std::nullopt, "Bad request"},
      {401, std::nullopt, "Unauthorized"},
      {403, std::nullopt, "Forbidden"},
      {404, std::nullopt, "Not found"},
      {500, std::nullopt, "Internal server error"},
      {402, std::nullopt, "Something went wrong"},
      {302, std::nullopt, "Something went wrong"},
      {503, std::nullopt, "Something went wrong"},
      {404, QStringLiteral("Gone"), "Gone"},
  };
  for (const Row& row : rows) {
    try {
      handleHttpError(row.status, row.message);
      // Reached only if the function returns instead of throwing; without it such a row would pass
      // unnoticed. It does not end the test, so the remaining rows still run.
      ADD_FAILURE() << "no exception for " << row.status;
    } catch (const ServerException& e) {
      EXPECT_EQ(e.message, row.text) << row.status;
      EXPECT_EQ(e.statusCode, row.status);
    }
  }
}

}  // namespace remote_call_test
