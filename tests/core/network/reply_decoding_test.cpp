// Large replies are decoded and read away from the UI thread: the window keeps turning its event
// loop while one is decoded or its operation's parser reads it, the results still come back in the order their replies
// arrived, and whatever waits for the program's work to end waits for a reply being decoded too.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/network/remote_call.h"
#include "core/state/start_detached.h"
#include "shell/startup/app_startup.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/eventually.h"
#include "support/fake_service.h"

namespace reply_decoding_test {

// A list reply of about `bytes` bytes, as a busy list of records would come: many small objects.
std::string listReply(std::size_t bytes, const std::string& value) {
  std::string body = R"({"status":1,"data":{"value":")" + value + R"(","records":[)";
  const std::string record = R"({"id":123456,"name":"Ada Obi","text":"a line of text in the record","seen":true},)";
  body.reserve(bytes + record.size() + 8);
  while (body.size() < bytes) body += record;
  body.pop_back();
  body += "]}}";
  return body;
}

// Large enough that decoding it takes many turns of the event loop, on any machine.
const std::string& largeReply() {
  static const std::string body = listReply(4u << 20, "large");
  return body;
}

QString readValue(const RemoteReply& reply) { return json::required<QString>(reply.data(), "value"); }

QUrl urlOf(const FakeService& service, const char* path) {
  return QUrl(QString::fromStdString(service.baseUrl()) + QString::fromLatin1(path));
}

// A call whose value, or failure text, lands in `outcome` and whose end is noted in `ended`.
QCoro::Task<> callInto(QUrl url, std::shared_ptr<std::optional<QString>> outcome,
                       std::shared_ptr<std::vector<std::string>> ended, std::string name) {
  try {
    *outcome = co_await remoteCall(HttpRequest::get(url), CallPolicy::publicCall().envelope(), readValue);
  } catch (const ServerException& error) {
    *outcome = error.message;
  }
  ended->push_back(name);
}

// The reply of a call still under way (the UI thread's manager is the application's child).
QNetworkReply* replyInFlight(const QUrl& url) {
  for (QNetworkReply* reply : QCoreApplication::instance()->findChildren<QNetworkReply*>())
    if (!reply->isFinished() && reply->url() == url) return reply;
  return nullptr;
}

TEST(ReplyDecoding, TheEventLoopKeepsTurningWhileALargeReplyIsDecoded) {
  FakeService service;
  service.on("GET", "/api/large", FakeReply::json(200, largeReply()));
  const QUrl url = urlOf(service, "/api/large");
  auto outcome = std::make_shared<std::optional<QString>>();
  auto ended = std::make_shared<std::vector<std::string>>();

  QCoro::Task<> call = callInto(url, outcome, ended, "large");
  QNetworkReply* reply = replyInFlight(url);
  ASSERT_NE(reply, nullptr);
  // From the moment the whole reply is in, a probe on the UI thread counts the turns of its loop
  // that come before the call ends.
  bool endedOnArrival = false;
  int turnsWhileDecoding = 0;
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (ended->empty()) ++turnsWhileDecoding;
  });
  QObject::connect(reply, &QNetworkReply::finished, &probe, [&] {
    endedOnArrival = !ended->empty();
    probe.start();
  });

  ASSERT_TRUE(eventually([&] { return !ended->empty(); }));
  probe.stop();

  EXPECT_EQ(*outcome, QStringLiteral("large"));
  EXPECT_FALSE(endedOnArrival) << "the reply was decoded as it arrived, on the UI thread";
  EXPECT_GT(turnsWhileDecoding, 0);
}

TEST(ReplyDecoding, TheEventLoopKeepsTurningWhileAReplyIsRead) {
  FakeService service;
  service.on("GET", "/api/list", FakeReply::json(200, R"({"status":1,"data":{"value":"read"}})"));
  service.on("GET", "/api/refused", FakeReply::json(200, R"({"status":0,"message":"Not now"})"));
  // The parser holds on until the UI thread's loop has turned while it reads: a parser run on the
  // UI thread waits for that in vain, and gives up after a bound that only a failure reaches.
  struct Turns {
    std::atomic<bool> reading{false};
    std::atomic<bool> turned{false};
  };
  auto turns = std::make_shared<Turns>();
  auto slowRead = [turns](const RemoteReply& reply) {
    turns->reading = true;
    const QDeadlineTimer bound(std::chrono::seconds(30));
    while (!turns->turned && !bound.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!turns->turned) throw std::runtime_error("(the window stood still while the reply was read)");
    return readValue(reply);
  };
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (turns->reading) turns->turned = true;
  });
  probe.start();

  auto call = [](QUrl url, auto read) -> QCoro::Task<QString> {
    try {
      co_return co_await remoteCall(HttpRequest::get(url), CallPolicy::publicCall().envelope(), read);
    } catch (const ServerException& error) {
      co_return error.message;
    }
  };
  EXPECT_EQ(awaitTask(call(urlOf(service, "/api/list"), slowRead)).toStdString(), "read");
  // A refusal is still judged before the parser runs, and the parser never sees it.
  turns->reading = false;
  EXPECT_EQ(awaitTask(call(urlOf(service, "/api/refused"), slowRead)).toStdString(), "Not now");
  EXPECT_FALSE(turns->reading);
}

TEST(ReplyDecoding, ResultsComeBackInTheOrderTheirRepliesArrived) {
  FakeService service;
  service.on("GET", "/api/large", FakeReply::json(200, largeReply()));
  service.on("GET", "/api/small", FakeReply::json(200, R"({"status":1,"data":{"value":"small"}})"));
  service.on("GET", "/api/refused", FakeReply::json(200, R"({"status":0,"message":"Not now"})"));
  service.on("GET", "/api/unreadable", FakeReply::text(200, "<html>"));
  auto ended = std::make_shared<std::vector<std::string>>();
  struct Call {
    std::string name;
    std::shared_ptr<std::optional<QString>> outcome = std::make_shared<std::optional<QString>>();
  };
  std::vector<Call> calls;
  std::vector<QCoro::Task<>> tasks;

  // The large reply arrives first; the others are sent once it is in, while it is decoded.
  const QUrl large = urlOf(service, "/api/large");
  calls.push_back({"large"});
  tasks.push_back(callInto(large, calls.back().outcome, ended, calls.back().name));
  ASSERT_TRUE(eventually([&] { return replyInFlight(large) == nullptr; }));
  for (const char* path : {"/api/small", "/api/refused", "/api/unreadable"}) {
    calls.push_back({path + 5});
    tasks.push_back(callInto(urlOf(service, path), calls.back().outcome, ended, calls.back().name));
    // Each reply is in before the next is sent, so that the order of arrival is known.
    ASSERT_TRUE(eventually([&] { return replyInFlight(urlOf(service, path)) == nullptr; }));
  }
  calls.push_back({"offline"});
  tasks.push_back(callInto(QUrl(QStringLiteral("http://127.0.0.1:%1/api/thing").arg(closedPort())),
                           calls.back().outcome, ended, calls.back().name));

  ASSERT_TRUE(eventually([&] { return ended->size() == calls.size(); }));

  EXPECT_EQ(*ended, (std::vector<std::string>{"large", "small", "refused", "unreadable", "offline"}));
  EXPECT_EQ(*calls[0].outcome, QStringLiteral("large"));
  EXPECT_EQ(*calls[1].outcome, QStringLiteral("small"));
  EXPECT_EQ(*calls[2].outcome, QStringLiteral("Not now"));
  EXPECT_EQ(*calls[3].outcome, QStringLiteral("Unexpected Error (the service's reply could not be read)"));
  EXPECT_EQ(*calls[4].outcome, QStringLiteral("No internet connection"));
}

TEST(ReplyDecoding, TheEndOfTheProgramWaitsForAReplyBeingDecoded) {
  FakeService service;
  service.on("GET", "/api/large", FakeReply::json(200, largeReply()));
  const QUrl url = urlOf(service, "/api/large");
  auto outcome = std::make_shared<std::optional<QString>>();
  auto ended = std::make_shared<std::vector<std::string>>();

  QCoro::Task<> call = callInto(url, outcome, ended, "large");
  ASSERT_TRUE(eventually([&] { return replyInFlight(url) == nullptr; }));

  EXPECT_TRUE(finishPendingWork(std::chrono::milliseconds(60000)));
  EXPECT_EQ(ended->size(), 1u);
  EXPECT_EQ(remote::repliesInHand(), 0);
}

TEST(ReplyDecoding, AnOwnerThatGoesWhileItsReplyIsDecodedIsLeftAlone) {
  FakeService service;
  service.on("GET", "/api/large", FakeReply::json(200, largeReply()));
  const QUrl url = urlOf(service, "/api/large");
  auto owner = std::make_unique<QObject>();
  owner->setObjectName(QStringLiteral("page"));
  auto handled = std::make_shared<int>(0);
  auto ended = std::make_shared<bool>(false);

  // As the holders do: the owner is checked after the wait, before anything of it is touched.
  auto load = [](QPointer<QObject> page, QUrl address, std::shared_ptr<int> handled,
                 std::shared_ptr<bool> ended) -> QCoro::Task<> {
    const QString value =
        co_await remoteCall(HttpRequest::get(address), CallPolicy::publicCall().envelope(), readValue);
    *ended = true;
    if (!page) co_return;
    page->setProperty("value", value);
    ++*handled;
  };
  startDetached(load(QPointer<QObject>(owner.get()), url, handled, ended), owner.get(), QStringLiteral("loading"));
  QNetworkReply* reply = replyInFlight(url);
  ASSERT_NE(reply, nullptr);
  QObject::connect(reply, &QNetworkReply::finished, owner.get(), [&owner] { owner.reset(); });

  ASSERT_TRUE(eventually([&] { return *ended; }));
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(*handled, 0);
  EXPECT_TRUE(eventually([] { return remote::repliesInHand() == 0; }));
}

}  // namespace reply_decoding_test
