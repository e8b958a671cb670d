// A service that answers badly, over the one remote-call path: every kind of operation fails
// with its own text, hands nothing on to be stored and sends exactly one
// request, however the reply goes wrong.

#include <gtest/gtest.h>

#include <string_view>

#include "core/network/remote_call.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/short_deadline.h"
#include "support/short_inactivity.h"

namespace service_faults_test {

enum class Kind { envelopeRead, rawBody, upload };

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::envelopeRead: return "envelopeRead";
    case Kind::rawBody: return "rawBody";
    case Kind::upload: return "upload";
  }
  return "?";
}

// The request and policy of each kind, as the data sources build them.
HttpRequest requestOf(Kind kind, const FakeService& service) {
  const QUrl url(QString::fromStdString(service.baseUrl()) + QStringLiteral("/api/thing"));
  if (kind != Kind::upload) return HttpRequest::get(url);
  HttpRequest request = HttpRequest::post(url);
  request.body = RawBody{QByteArrayLiteral(R"({"duration":"1800"})"), QByteArrayLiteral("application/json")};
  return request;
}

CallPolicy policyOf(Kind kind) {
  switch (kind) {
    case Kind::envelopeRead: return CallPolicy::member().envelope();
    case Kind::rawBody: return CallPolicy::publicCall().rawBody().failWith(CatchAll::unknownError());
    case Kind::upload: return CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).envelope();
  }
  return {};
}

// Built on first use: every test of this executable starts a process, and a 32 MB text made at
// start-up cost each of them half a second.
const std::string& hugeReply() {
  static const std::string text = R"({"status":1,"data":{"value":")" + std::string(kMaxReplyBytes, 'x') + R"("}})";
  return text;
}
// About a megabyte that inflates to twice the bound: the reply is refused as one that came that large.
const std::string& gzipBomb() {
  static const std::string body = gzippedZeros(2 * static_cast<std::size_t>(kMaxReplyBytes));
  return body;
}
// A gzipped reply with bytes in its middle overwritten, and one cut short of its end.
const std::string& damagedGzip() {
  static const std::string body = [] {
    std::string packed =
        compressed(R"({"status":1,"data":{"value":")" + std::string(4000, 'x') + R"("}})", Compression::gzip);
    for (std::size_t i = packed.size() / 3; i < packed.size() / 2; ++i) packed[i] = static_cast<char>(0xA5);
    return packed;
  }();
  return body;
}
const std::string& cutGzip() {
  static const std::string body = [] {
    const std::string packed = compressed(R"({"status":1,"data":{"value":"ok"}})", Compression::gzip);
    return packed.substr(0, packed.size() - 12);
  }();
  return body;
}
const std::string& longText() {
  static const std::string text =
      R"({"status":1,"data":{"value":")" + std::string(json::kMaxTextBytes + 1, 'x') + R"("}})";
  return text;
}

struct FaultCase {
  const char* fault;
  std::function<FakeReply()> reply;
  Kind kind;
  QString message;
};

const QString kUnreadable = QStringLiteral("Unexpected Error (the service's reply could not be read)");
const QString kTooLarge = QStringLiteral("Unexpected Error (the service's reply is too large)");
const QString kTooLargeUnknown = QStringLiteral("Unknown Error (the service's reply is too large)");

std::vector<FaultCase> faultCases() {
  auto huge = [] { return FakeReply::json(200, hugeReply()); };
  auto bomb = [] { return FakeReply::encoded(200, gzipBomb(), "gzip"); };
  auto damaged = [] { return FakeReply::encoded(200, damagedGzip(), "gzip"); };
  auto cut = [] { return FakeReply::encoded(200, cutGzip(), "gzip"); };
  auto longTextReply = [] { return FakeReply::json(200, longText()); };
  auto stalled = [] { return FakeReply::stalled(); };
  auto reset = [] { return FakeReply::reset(); };
  // A byte every 100 ms for minutes: never silent long enough for the inactivity timeout.
  auto dripping = [] {
    return FakeReply::dripping(R"({"status":1,"data":{"value":")" + std::string(4000, 'x') + R"("}})");
  };
  auto refusal = [] { return FakeReply::json(200, R"({"status":0,"message":"Ranking is closed"})"); };
  auto bareRefusal = [] { return FakeReply::json(200, R"({"status":0})"); };
  auto html200 = [] { return FakeReply::text(200, "<html><body>Maintenance</body></html>"); };
  auto html404 = [] { return FakeReply::text(404, "<html><body>Not Found</body></html>"); };
  auto html500 = [] { return FakeReply::text(500, "<html><body>Server Error</body></html>"); };
  auto plain503 = [] { return FakeReply::text(503, "503 Service Unavailable", "text/plain"); };
  const QString bareText = QStringLiteral("Unexpected Error 'message': expected text, found no value");
  const QString longValue = QStringLiteral("Unexpected Error 'value': a text longer than 262144 bytes");
  // A raw body is no envelope: its refusals are the parser's business, so those rows are left out.
  return {
      {"huge", huge, Kind::envelopeRead, kTooLarge},
      {"huge", huge, Kind::rawBody, kTooLargeUnknown},
      {"huge", huge, Kind::upload, kTooLarge},
      {"gzipBomb", bomb, Kind::envelopeRead, kTooLarge},
      {"gzipBomb", bomb, Kind::rawBody, kTooLargeUnknown},
      {"gzipBomb", bomb, Kind::upload, kTooLarge},
      {"damagedGzip", damaged, Kind::envelopeRead, kUnreadable},
      {"damagedGzip", damaged, Kind::rawBody, "Unknown Error"},
      {"cutGzip", cut, Kind::envelopeRead, kUnreadable},
      {"cutGzip", cut, Kind::rawBody, "Unknown Error"},
      {"longText", longTextReply, Kind::envelopeRead, longValue},
      {"stalled", stalled, Kind::envelopeRead, "No internet connection"},
      {"stalled", stalled, Kind::rawBody, "No internet connection"},
      {"stalled", stalled, Kind::upload, "No internet connection"},
      {"dripping", dripping, Kind::envelopeRead, "No internet connection"},
      {"dripping", dripping, Kind::rawBody, "No internet connection"},
      {"dripping", dripping, Kind::upload, "No internet connection"},
      {"reset", reset, Kind::envelopeRead, "No internet connection"},
      {"reset", reset, Kind::rawBody, "No internet connection"},
      {"reset", reset, Kind::upload, "No internet connection"},
      {"refusal", refusal, Kind::envelopeRead, "Ranking is closed"},
      {"refusal", refusal, Kind::upload, "Ranking is closed"},
      {"bareRefusal", bareRefusal, Kind::envelopeRead, bareText},
      {"bareRefusal", bareRefusal, Kind::upload, bareText},
      {"html200", html200, Kind::envelopeRead, kUnreadable},
      {"html200", html200, Kind::upload, kUnreadable},
      {"html404", html404, Kind::envelopeRead, kUnreadable},
      {"html404", html404, Kind::rawBody, "Unknown Error"},
      {"html404", html404, Kind::upload, kUnreadable},
      {"html500", html500, Kind::envelopeRead, kUnreadable},
      {"html500", html500, Kind::rawBody, "Unknown Error"},
      {"html500", html500, Kind::upload, kUnreadable},
      {"plain503", plain503, Kind::upload, kUnreadable},
      {"emptyBody", [] { return FakeReply::text(200, ""); }, Kind::envelopeRead, kUnreadable},
      {"badSurrogate", [] { return FakeReply::json(200, R"({"status":1,"data":{"value":"\ud800"}})"); },
       Kind::envelopeRead, kUnreadable},
  };
}

void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.fault << "/" << nameOf(row.kind); }

class ServiceFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ServiceFaults, FailOnceWithTheOperationsTextAndStoreNothing) {
  const FaultCase& row = GetParam();
  // Only a stalled reply needs the short wait; a busy machine can pause longer than that while a
  // huge reply streams in, which must not read as a lost connection.
  const bool stalls = std::string_view(row.fault) == "stalled";
  ShortInactivity shortTimeout(stalls ? std::chrono::milliseconds(300) : std::chrono::milliseconds(20000));
  // Only a dripping reply needs a short deadline, for the same reason.
  const bool drips = std::string_view(row.fault) == "dripping";
  ShortDeadline shortDeadline(drips ? std::chrono::milliseconds(600) : std::chrono::milliseconds(60000));
  FakeService service;
  service.on(row.kind == Kind::upload ? "POST" : "GET", "/api/thing", row.reply());
  // What a successful parse would hand on to be stored.
  int stored = 0;
  auto parse = [&stored, kind = row.kind](const RemoteReply& reply) {
    QString value;
    if (kind == Kind::rawBody) {
      // Raw-body readers want a 200, as the count readers do.
      if (reply.status != 200) throw std::runtime_error("failed reply");
      value = QString::fromUtf8(reply.body);
    } else {
      value = json::required<QString>(reply.data(), "value");
    }
    ++stored;
    return value;
  };

  QString message = QStringLiteral("<no failure>");
  try {
    awaitTask(remoteCall(requestOf(row.kind, service), policyOf(row.kind), parse));
  } catch (const ServerException& e) {
    message = e.message;
    EXPECT_EQ(e.statusCode, 400);
  }

  EXPECT_EQ(message, row.message);
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(service.requestCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, ServiceFaults, ::testing::ValuesIn(faultCases()), [](const auto& info) {
  return std::string(info.param.fault) + "_" + nameOf(info.param.kind);
});

TEST(ServiceFaults, ADownloadHasTheLongerDeadlineAndACallTheShorter) {
  // Ten bytes a tenth of a second apart: about a second in all.
  FakeService service;
  service.on("GET", "/download/file.pdf",
             FakeReply::dripping("0123456789", std::chrono::milliseconds(100), "text/plain"));
  ShortDeadline deadlines(std::chrono::milliseconds(300), std::chrono::milliseconds(60000));
  const QUrl url(QString::fromStdString(service.baseUrl()) + "/download/file.pdf");
  const CallPolicy policy =
      CallPolicy::publicCall().rawBody().socketFailuresAs(QStringLiteral("No Internet Connection"));
  auto body = [](const RemoteReply& reply) { return reply.body; };

  QString message;
  try {
    awaitTask(remoteCall(HttpRequest::get(url), policy, body));
  } catch (const ServerException& e) {
    message = e.message;
  }
  EXPECT_EQ(message, "No Internet Connection");

  HttpRequest download = HttpRequest::get(url);
  download.download = true;
  EXPECT_EQ(awaitTask(remoteCall(std::move(download), policy, body)), QByteArray("0123456789"));
}

TEST(ServiceFaults, TheParsersMessageNeverReachesTheStudent) {
  FakeService service;
  service.on("GET", "/api/thing", FakeReply::text(200, "<!DOCTYPE html><title>502</title>"));
  QString message;
  try {
    awaitTask(remoteCall(HttpRequest::get(QUrl(QString::fromStdString(service.baseUrl()) + "/api/thing")),
                         CallPolicy::publicCall().envelope(), [](const RemoteReply&) { return 0; }));
  } catch (const ServerException& e) {
    message = e.message;
  }
  EXPECT_FALSE(message.contains(QStringLiteral("json"))) << message.toStdString();
  EXPECT_FALSE(message.contains(QStringLiteral("DOCTYPE"))) << message.toStdString();
  EXPECT_EQ(message, kUnreadable);
}

}  // namespace service_faults_test
