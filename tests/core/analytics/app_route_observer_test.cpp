// Screen-change analytics against the fake service: one event per reported route, the body's
// shape, the installation's client id, the safe form of secrets, and analytics switched off.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <set>

#include "core/analytics/analytics_engine.h"
#include "core/analytics/app_route_observer.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "support/await.h"
#include "support/captured_messages.h"
#include "support/closed_port.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/settle.h"

namespace app_route_observer_test {

// Runs an AnalyticsEngine, either directly or behind an AppRouter with an AppRouteObserver,
// against a FakeService and checks what arrived there. The fixture answers the collect address and
// shares one preference store among its engines, so a client id can be followed from one engine to
// the next. Navigation sends its events without being awaited, so router tests pass through
// collected() before they read requests. Tests that call logEvent await it and may check at once.
// The secret below is searched for both where it belongs, in the query, and where it must not
// appear, in console lines.
const QString kSecret = QStringLiteral("s3iw0tN4hb6xQ8ni0eYkRt");

class AnalyticsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the service can already take the route. A test may
  // register the same route again to change the answer, as the error-status test does.
  AnalyticsTest() { service.on("POST", "/mp/collect", FakeReply::json(204, "")); }

  AnalyticsSettings settingsFor(const QString& host) const { return {host, QStringLiteral("G-TEST123"), kSecret}; }

  // A router whose only observer reports to the fake service.
  std::unique_ptr<AppRouter> routerReporting(AnalyticsSettings settings) {
    // The observer is attached before the router is handed out, so the very first go() is
    // reported. The engine is also kept in the fixture and therefore outlives the router that a
    // test holds locally.
    auto router = std::make_unique<AppRouter>();
    engine = std::make_shared<AnalyticsEngine>(store, std::move(settings));
    router->addObserver(std::make_shared<AppRouteObserver>(engine));
    return router;
  }

  // Events go out without anyone waiting for them; wait here until the service has them all.
  std::vector<RecordedRequest> collected(std::size_t count) {
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function. The list may
    // therefore come back short after a timeout, and callers must assert its size before indexing
    // into it.
    EXPECT_TRUE(eventually([&] { return service.requestCount() >= count; }));
    EXPECT_TRUE(settled());  // an unwanted extra request would be out by now
    return service.requests();
  }

  // Members are destroyed in reverse order, so the fixture lets go of its engine before the store
  // and the service disappear.
  FakeService service;
  std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
  std::shared_ptr<AnalyticsEngine> engine;
};

// Three of the six calls must report: go, push and the popup. Closing the popup, replacing and
// popping must add nothing, so a fourth request would fail the size check.
TEST_F(AnalyticsTest, SendsOneEventPerReportedRouteAndNoneForPopsOrReplacements) {
  auto router = routerReporting(settingsFor(QString::fromStdString(service.baseUrl())));
  router->go("/main/0");
  router->push("/store/payment/7");
  router->reportPopup();
  router->reportPopupClosed();
  router->replace("/store/cart");
  router->pop();

  const std::vector<RecordedRequest> requests = collected(3);
  ASSERT_EQ(requests.size(), 3u);

  // A multiset keeps duplicates, so an event sent twice cannot hide a missing one. The plain set
  // of client ids does the opposite: three equal ids collapse to the single entry expected at the
  // end.
  std::multiset<std::string> events;
  std::set<std::string> clientIds;
  for (const RecordedRequest& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/mp/collect");
    EXPECT_EQ(request.query.size(), 2u);
    EXPECT_EQ(request.queryValue("measurement_id"), std::optional<std::string>("G-TEST123"));
    EXPECT_EQ(request.queryValue("api_secret"), std::optional<std::string>(kSecret.toStdString()));
    EXPECT_EQ(request.header("Content-Type"), std::optional<std::string>("application/json"));
    EXPECT_FALSE(request.header("Authorization").has_value());

    const Json body = Json::parse(request.body);
    ASSERT_TRUE(body.is_object());
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"client_id", "events"}));
    clientIds.insert(body["client_id"].get<std::string>());
    // Checked with ASSERT because the next line takes the first element.
    ASSERT_EQ(body["events"].size(), 1u);
    const Json& event = body["events"][0];
    EXPECT_EQ(event["name"], "screen_change");
    EXPECT_EQ(event["params"].size(), 2u);
    // The text comparison depends on Json keeping members in the order they were added: sorted
    // keys would put screen_class before screen_name. It also separates the popup's null name, a
    // JSON null, from its class, which is the string "null".
    events.insert(event["params"].dump());
  }
  // Requests may complete in any order.
  EXPECT_EQ(events, (std::multiset<std::string>{R"({"screen_name":"main","screen_class":"{tab: 0}"})",
                                                R"({"screen_name":"store-payment","screen_class":"{orderId: 7}"})",
                                                R"({"screen_name":null,"screen_class":"null"})"}));
  // One client id, created once and kept in the preference store.
  ASSERT_EQ(clientIds.size(), 1u);
  EXPECT_EQ(store->getString("client_id"), QString::fromStdString(*clientIds.begin()));
}

TEST_F(AnalyticsTest, UnnamedRoutesReportTheirPatternAndTheRedirectedScreen) {
  auto router = routerReporting(settingsFor(QString::fromStdString(service.baseUrl())));
  // The redirect from "/" must yield one event for the screen finally shown, not one for each
  // address. That route has no name, so its pattern "/splash" stands in, and having no arguments
  // gives "{}".
  router->go("/");  // no auth holder anywhere: nobody is signed in
  const std::vector<RecordedRequest> requests = collected(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Json::parse(requests[0].body)["events"][0]["params"].dump(),
            R"({"screen_name":"/splash","screen_class":"{}"})");
}

TEST_F(AnalyticsTest, ClientIdIsAVersion4UuidCreatedOnceAndKept) {
  AnalyticsEngine first(store, settingsFor(QString::fromStdString(service.baseUrl())));
  // Building an engine must not touch the store; the id is made on the first request for it.
  EXPECT_FALSE(store->containsKey("client_id"));
  const QString id = awaitTask(first.getClientId());
  // The third group must start with 4, the UUID version, and the fourth with 8, 9, a or b, the
  // variant bits of a standard UUID.
  static const QRegularExpression v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  EXPECT_TRUE(v4.match(id).hasMatch()) << id.toStdString();
  EXPECT_EQ(store->getString("client_id"), id);
  EXPECT_EQ(awaitTask(first.getClientId()), id);

  // A later run of the same installation finds it.
  AnalyticsEngine later(store, settingsFor(QString::fromStdString(service.baseUrl())));
  EXPECT_EQ(awaitTask(later.getClientId()), id);
  awaitTask(later.logEvent(Json::object({{"screen_name", "home"}, {"screen_class", "{}"}})));
  // Exactly one request after several getClientId calls and one logEvent shows that asking for the
  // id sends nothing.
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_EQ(Json::parse(service.requests()[0].body)["client_id"], id.toStdString());

  // Another installation gets another id.
  auto otherStore = std::make_shared<MemoryPreferenceStore>();
  AnalyticsEngine other(otherStore, settingsFor(QString::fromStdString(service.baseUrl())));
  EXPECT_NE(awaitTask(other.getClientId()), id);
}

TEST_F(AnalyticsTest, EmailAndTokenNeverLeaveInEventsOrConsoleLines) {
  auto router = routerReporting(settingsFor(QString::fromStdString(service.baseUrl())));
  // %40 in the addresses below decodes to @, which is why the checks look for the decoded email.
  CapturedMessages console;
  router->push("/otp/verify-auth-otp/ada%40example.com/7f3kQ9");
  router->push("/reset-password/Zr8uW2?email=ada%40example.com&step=2");
  const std::vector<RecordedRequest> requests = collected(2);
  ASSERT_EQ(requests.size(), 2u);

  // A set, since the two requests may arrive in either order.
  std::set<std::string> classes;
  for (const RecordedRequest& request : requests) {
    EXPECT_EQ(request.body.find("ada@example.com"), std::string::npos) << request.body;
    EXPECT_EQ(request.body.find("7f3kQ9"), std::string::npos) << request.body;
    EXPECT_EQ(request.body.find("Zr8uW2"), std::string::npos) << request.body;
    classes.insert(Json::parse(request.body)["events"][0]["params"]["screen_class"].get<std::string>());
  }
  // Path arguments come first and query arguments follow in address order, so the second route
  // gives token, email, step. Only the secret values are replaced: step stays readable as 2.
  EXPECT_EQ(classes, (std::set<std::string>{"{email: <redacted>, token: <redacted>}",
                                            "{token: <redacted>, email: <redacted>, step: 2}"}));
  // Each navigation prints two lines, one with the screen's name and one with its arguments.
  EXPECT_TRUE(console.texts.contains("Navigated to: verify-auth-otp")) << console.texts.join('\n').toStdString();
  EXPECT_TRUE(console.texts.contains("Navigated to: {email: <redacted>, token: <redacted>}"));
  EXPECT_TRUE(console.texts.contains("Navigated to: reset-password"));
  for (const QString& line : console.texts) {
    EXPECT_FALSE(line.contains("ada@example.com")) << line.toStdString();
    EXPECT_FALSE(line.contains("7f3kQ9")) << line.toStdString();
  }
}

TEST_F(AnalyticsTest, PopupsPrintNullTwice) {
  auto router = routerReporting(settingsFor(QString::fromStdString(service.baseUrl())));
  router->go("/store");
  // Capturing starts after go("/store"), so that route's own lines do not enter the count of two.
  CapturedMessages console;
  router->reportPopup();
  EXPECT_EQ(console.texts.filter("Navigated to: ").size(), 2);
  EXPECT_EQ(console.texts.filter("Navigated to: null").size(), 2);
  // Waits for the events of the store route and the popup, so neither is still under way when the
  // fixture is torn down.
  collected(2);
}

TEST_F(AnalyticsTest, AnEmptySecretSendsNothingAndCreatesNoClientId) {
  AnalyticsSettings off = settingsFor(QString::fromStdString(service.baseUrl()));
  // Clearing the secret alone is enough to switch analytics off, even with host and measurement id
  // present.
  off.apiSecret.clear();
  EXPECT_FALSE(off.enabled());
  AnalyticsEngine engineOff(store, off);
  awaitTask(engineOff.logEvent(Json::object({{"screen_name", "home"}, {"screen_class", "{}"}})));
  EXPECT_EQ(service.requestCount(), 0u);
  // The check for being enabled has to come before the client id is fetched, or a switched-off
  // build would still leave an id in the store.
  EXPECT_FALSE(store->containsKey("client_id"));
}

TEST_F(AnalyticsTest, AnUnreachableHostLosesTheEventQuietlyWithoutPrintingTheSecret) {
  const QString host = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
  AnalyticsEngine engineDown(store, settingsFor(host));
  CapturedMessages console;
  EXPECT_NO_THROW(awaitTask(engineDown.logEvent(Json::object({{"screen_name", "home"}, {"screen_class", "{}"}}))));
  EXPECT_TRUE(console.contains("screen_change was not sent")) << console.texts.join('\n').toStdString();
  // The secret travels in the query of the address, so an error text that quoted the full address
  // would reveal it.
  for (const QString& line : console.texts) EXPECT_FALSE(line.contains(kSecret)) << line.toStdString();
}

TEST_F(AnalyticsTest, AnErrorStatusIsIgnored) {
  // Takes the place of the 204 answer registered by the fixture.
  service.on("POST", "/mp/collect", FakeReply::json(500, R"({"message":"down"})"));
  AnalyticsEngine engineUp(store, settingsFor(QString::fromStdString(service.baseUrl())));
  EXPECT_NO_THROW(awaitTask(engineUp.logEvent(Json::object({{"screen_name", "home"}, {"screen_class", "{}"}}))));
  // One request also means that a failed event is not sent again.
  EXPECT_EQ(service.requestCount(), 1u);
}

TEST(AnalyticsCollectUrl, NamesTheMeasurementBeforeTheSecret) {
  const AnalyticsSettings settings{QStringLiteral("https://collect.example.org"), QStringLiteral("G-AB12"),
                                   QStringLiteral("Secret22LettersDigits0")};
  // The collect path is appended to a host given without a trailing slash.
  EXPECT_EQ(AnalyticsEngine::collectUrl(settings).toString(QUrl::FullyEncoded),
            "https://collect.example.org/mp/collect?measurement_id=G-AB12&api_secret=Secret22LettersDigits0");
}

TEST(AnalyticsBuildSettings, ComeFromTheBuild) {
  // Compares enabled() with its two conditions instead of a fixed value, so the test also holds
  // for a build that does carry a secret.
  const AnalyticsSettings settings = AnalyticsSettings::fromBuild();
  EXPECT_FALSE(settings.collectHost.isEmpty());
  // The default build carries no secret, so it sends nothing.
  EXPECT_EQ(settings.enabled(), !settings.apiSecret.isEmpty() && !settings.measurementId.isEmpty());
}

}  // namespace app_route_observer_test
