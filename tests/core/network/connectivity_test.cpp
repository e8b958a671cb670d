/*
 * Exercises the reachability check, and the repository helpers that depend on it, against local
 * servers. The checker tests vary what the probes do: answer 200 or another status, refuse the
 * connection, reply late or trickle bytes. The repository tests mostly go through Fixture, which
 * hands one fetch function to both onlineGated and cacheFirst, so the service's request count
 * shows whether it was asked. passThrough is tested apart, for which exceptions become an error
 * result and which go on to the caller.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "core/network/connection_checker.h"
#include "core/network/remote_call.h"
#include "core/network/repository_forms.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"

namespace connectivity_test {

QUrl at(const std::string& base, const std::string& path) { return QUrl(QString::fromStdString(base + path)); }

// Probes on a fake service of their own: which of the four answer 200, which 500, which are down.
struct ProbeRow {
  const char* name;
  std::vector<int> statuses;  // per probe: 200, 500, or 0 for a refused port
  bool connected;
};

TEST(ReachabilityChecker, AnswersTrueOnTheFirst200AndFalseWhenAllFail) {
  const ProbeRow rows[] = {
      {"all down", {0, 0, 0, 0}, false},
      {"one up among three down", {0, 0, 200, 0}, true},
      {"all answer but none with 200", {500, 404, 500, 301}, false},
      {"first up", {200, 500, 0, 0}, true},
  };
  for (const ProbeRow& row : rows) {
    // A new fake for each row keeps the method check at the end of the loop to that row's own
    // requests.
    FakeService probes;
    const int refused = closedPort();
    QList<QUrl> urls;
    for (std::size_t i = 0; i < row.statuses.size(); ++i) {
      const std::string path = "/probe/" + std::to_string(i);
      if (row.statuses[i] == 0) {
        urls.push_back(at("http://127.0.0.1:" + std::to_string(refused), path));
      } else {
        // Registered under GET although the requests are expected to be HEAD, so the rows with a
        // 200 rely on the fake answering HEAD from the same entry.
        probes.on("GET", path, FakeReply::text(row.statuses[i], "", "text/plain"));
        urls.push_back(at(probes.baseUrl(), path));
      }
    }
    // Port 1 sets the service's address apart from the probes, so that none is dropped as the
    // service's own.
    ReachabilityChecker checker(urls, QUrl(QStringLiteral("http://127.0.0.1:1")));
    EXPECT_EQ(awaitTask(checker.hasConnection()), row.connected) << row.name;
    for (const auto& request : probes.requests()) EXPECT_EQ(request.method, "HEAD") << row.name;
  }
}

TEST(ReachabilityChecker, NeverProbesTheServiceHostAndTimesOutSlowProbes) {
  FakeService service;
  service.on("GET", "/probe", FakeReply::text(200, "", "text/plain"));
  FakeService slow;
  FakeReply late = FakeReply::text(200, "", "text/plain");
  // Four times the 200 ms limit given to the checker below, so this probe counts as failed
  // although its reply is a 200.
  late.delay = std::chrono::milliseconds(800);
  slow.on("GET", "/probe", late);

  ReachabilityChecker checker({at(service.baseUrl(), "/probe"), at(slow.baseUrl(), "/probe")},
                              QUrl(QString::fromStdString(service.baseUrl())), 200);
  EXPECT_EQ(checker.probes().size(), 1);
  // The dropped probe would have answered 200 at once, so a true result here would mean it had
  // been asked.
  EXPECT_FALSE(awaitTask(checker.hasConnection()));
  EXPECT_EQ(service.requestCount(), 0u);
}

// A probe that answers a byte every 100 ms and never finishes its headers.
class DrippingProbe : public QTcpServer {
 public:
  DrippingProbe() {
    // With no port given the system picks a free one, which url() reads back; the address is
    // usable only once listening has succeeded.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied until it
      // gives null.
      while (QTcpSocket* socket = nextPendingConnection()) {
        // The socket owns the timer, so the drip stops when the socket is destroyed and never
        // writes to a dead one.
        auto* drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket, sent = qsizetype(0)]() mutable {
          // The head is 28 bytes of text and 100000 of padding, with no blank line to end it. At
          // ten bytes a second it lasts over two and a half hours, and the modulo then starts it
          // again.
          static const QByteArray head = "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(100000, 'x');
          socket->write(head.mid(sent++ % head.size(), 1));
        });
        drip->start(100);
      }
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/probe").arg(serverPort())); }
};

TEST(ReachabilityChecker, AProbeThatTricklesEndsAtItsDeadline) {
  DrippingProbe probe;
  ASSERT_TRUE(probe.isListening());
  // About five bytes arrive within the 500 ms, so a timeout that restarted with each byte would
  // not end this probe; the limit has to cover the whole request.
  ReachabilityChecker checker({probe.url()}, QUrl(QStringLiteral("http://127.0.0.1:1")), 500);
  EXPECT_FALSE(awaitTask(checker.hasConnection()));
}

// A small repository over a remote source and a local copy, as features build them.
struct Fixture : ServiceWithProbes {
  std::shared_ptr<ConnectionChecker> connection;
  QStringList localCopy;
  // Kept apart from localCopy, so a test can tell what was saved from what was there to read.
  QStringList stored;

  explicit Fixture(bool probesUp) {
    service.on("GET", "/api/items", FakeReply::json(200, R"({"status":1,"data":["fresh"]})"));
    // Also an HTTP 200: the refusal lies only in the envelope's status of 0, whose message becomes
    // the error's text.
    service.on("GET", "/api/refused", FakeReply::json(200, R"({"status":0,"message":"Not allowed"})"));
    online = probesUp;
    connection = checker();
  }

  QCoro::Task<QStringList> fetch(const char* path) {
    return remoteCall(HttpRequest::get(at(service.baseUrl(), path)), CallPolicy::publicCall().envelope(),
                      [](const RemoteReply& reply) {
                        QStringList items;
                        for (const auto& item : reply.data()) items << QString::fromStdString(item.get<std::string>());
                        return items;
                      });
  }

  QCoro::Task<Result<QStringList>> gated(const char* path) {
    // The lambda holds the fixture and path by pointer, so both must outlive the task; the tests
    // pass literals and await at once.
    return onlineGated(connection, [this, path] { return fetch(path); });
  }

  QCoro::Task<Result<QStringList>> cached() {
    return cacheFirst(
        connection, [this]() -> QCoro::Task<QStringList> { co_return localCopy; },
        [this] { return fetch("/api/items"); },
        [this](QStringList fresh) -> QCoro::Task<> {
          stored = fresh;
          // Makes the lambda a coroutine; without it the body would return no task.
          co_return;
        });
  }
};

TEST(RepositoryForms, OnlineGatedSendsNothingWhileOffline) {
  Fixture offline(false);
  auto result = awaitTask(offline.gated("/api/items"));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message, "No internet connection");
  // The service is up and has this route, so a count of zero shows that the gate stopped the
  // request.
  EXPECT_EQ(offline.service.requestCount(), 0u);

  Fixture online(true);
  auto fresh = awaitTask(online.gated("/api/items"));
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(*fresh, QStringList{"fresh"});
  auto refused = awaitTask(online.gated("/api/refused"));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message, "Not allowed");
}

TEST(RepositoryForms, CacheFirstServesTheLocalCopyOnlyWhenOfflineAndNotEmpty) {
  struct Row {
    const char* name;
    bool probesUp;
    QStringList local;
    QStringList expected;
    bool fetched;
  };
  // The service answers in each row, whatever the probes say. Offline with {"cached"}, the copy is
  // returned, with no request and nothing stored; offline with {}, there is nothing to serve, so
  // the fetch runs, returns {"fresh"} and stores it.
  const Row rows[] = {
      {"offline with a copy: probes down, service up", false, {"cached"}, {"cached"}, false},
      {"offline with an empty copy fetches", false, {}, {"fresh"}, true},
      {"online fetches and stores", true, {"cached"}, {"fresh"}, true},
  };
  for (const Row& row : rows) {
    Fixture fixture(row.probesUp);
    fixture.localCopy = row.local;
    auto result = awaitTask(fixture.cached());
    ASSERT_TRUE(result.has_value()) << row.name;
    EXPECT_EQ(*result, row.expected) << row.name;
    EXPECT_EQ(fixture.service.requestCount(), row.fetched ? 1u : 0u) << row.name;
    EXPECT_EQ(fixture.stored, row.fetched ? QStringList{"fresh"} : QStringList{}) << row.name;
  }
}

TEST(RepositoryForms, CacheFirstKeepsWhatItsFunctionsHold) {
  // Functions that own their collaborators, as repositories pass them.
  Fixture fixture(true);
  // The lambdas capture these pointers by value and so share ownership, where Fixture::cached()
  // captures only this.
  auto local = std::make_shared<QStringList>(QStringList{"cached"});
  auto stored = std::make_shared<QStringList>();
  auto result = awaitTask(cacheFirst(
      fixture.connection, [local]() -> QCoro::Task<QStringList> { co_return *local; },
      [&fixture, local] { return fixture.fetch("/api/items"); },
      [stored](QStringList fresh) -> QCoro::Task<> {
        *stored = fresh;
        co_return;
      }));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, QStringList{"fresh"});
  EXPECT_EQ(*stored, QStringList{"fresh"});
}

TEST(RepositoryForms, PassThroughFoldsOnlyServerExceptions) {
  auto refused = awaitTask(passThrough([]() -> QCoro::Task<int> {
    throw ServerException(QStringLiteral("Refused"), 400);
    // Never reached, but it makes the lambda a coroutine, so the exception is kept in the task and
    // surfaces when awaited, not at the call.
    co_return 0;
  }));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message, "Refused");

  // Any other exception type must come out of the await unchanged, so a programming fault is not
  // shown as a refusal by the service.
  EXPECT_THROW(awaitTask(passThrough([]() -> QCoro::Task<int> {
                 throw std::runtime_error("a fault in our own code");
                 co_return 0;
               })),
               std::runtime_error);

  // A task without a value still gives a result that reports success.
  auto done = awaitTask(passThrough([]() -> QCoro::Task<> { co_return; }));
  EXPECT_TRUE(done.has_value());
}

}  // namespace connectivity_test
