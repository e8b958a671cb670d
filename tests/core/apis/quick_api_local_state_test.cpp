// The shared-client operations that keep state on this machine: the advert cache, the counted
// clicks, the AI-explanation hand-over and the rating flag.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "core/apis/ai_explanation_store.h"
#include "fake_service/held_requests.h"
#include "quick_api_fixture.h"
#include "support/eventually.h"

namespace quick_api_local_state_test {

// The first link is a full address and the second the bare word "groups", so both kinds pass
// through the cache. Each entry has its link last, while the cached form has it third, which tells
// a rewritten cache from a copied reply.
const char* kAdverts = R"({"status":1,"data":[{"id":1,"title":"UTME","slug":"utme","filename":"ads/utme.png",)"
                       R"("link":"https://k.example/utme"},)"
                       R"({"id":2,"title":"Groups","slug":"groups","filename":"ads/groups.png","link":"groups"}]})";

// Two clients take part, one per `fixture.api()` call, and the preference store is what the
// fixture hands to both. What the second one returns must therefore have been written there by the
// first.
TEST(QuickApiAdverts, OnlineFetchReplacesTheCacheThatOfflineServes) {
  QuickApiFixture fixture;
  fixture.service.on("GET", "/api/adverts", FakeReply::json(200, kAdverts));
  // A cache with another advert (id 9) is in place first, so the exact comparison below also fails
  // if new adverts are merely appended.
  fixture.preferences->setString("SLIDES", R"([{"id":9,"title":"old","link":"x","filename":"f","slug":"s"}])");

  const QList<AdsModel> fetched = awaitTask(fixture.api(true).getAds());
  ASSERT_EQ(fetched.size(), 2);
  EXPECT_EQ(fixture.preferences->getString("SLIDES"),
            R"([{"id":1,"title":"UTME","link":"https://k.example/utme","filename":"ads/utme.png","slug":"utme"},)"
            R"({"id":2,"title":"Groups","link":"groups","filename":"ads/groups.png","slug":"groups"}])");

  // Clearing the log makes the later count of 0 speak for the offline call alone; the online fetch
  // has already sent one request.
  fixture.service.clearRequests();
  const QList<AdsModel> cached = awaitTask(fixture.api(false).getAds());
  EXPECT_EQ(cached, fetched);  // links included
  EXPECT_EQ(fixture.service.requestCount(), 0u);
}

// Down probes alone do not settle the matter when there is nothing to serve: the call still tries
// the service, and the result of that try decides.
TEST(QuickApiAdverts, OfflineWithoutACacheAsksTheServiceAnyway) {
  QuickApiFixture fixture;
  {
    // The override lasts for this block only. The fetch after it has to reach the fake service
    // again, with the probes still down.
    ServiceAddress::Override down(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    // The client is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
    // whereas captures stay in the lambda object.
    const Outcome outcome = outcomeOf([](QuickApi api) -> QCoro::Task<QString> {
      const QList<AdsModel> ads = co_await api.getAds();
      co_return QString::number(ads.size());
    }(fixture.api(false)));
    EXPECT_EQ(outcome.failure, "No internet connection");
  }
  // The probes can be blocked while the service is reachable: the fetch then goes through.
  fixture.service.on("GET", "/api/adverts", FakeReply::json(200, kAdverts));
  EXPECT_EQ(awaitTask(fixture.api(false).getAds()).size(), 2);
  // A fetch made while the probes are down fills the cache just as an online one does.
  EXPECT_TRUE(fixture.preferences->getString("SLIDES").has_value());
}

// The refusal comes with HTTP 200 and is told only by `"status":0`. The old cache must survive it
// unchanged, character for character.
TEST(QuickApiAdverts, ARefusedFetchKeepsTheCache) {
  QuickApiFixture fixture;
  const QString cache = R"([{"id":9,"title":"old","link":"x","filename":"f","slug":"s"}])";
  fixture.preferences->setString("SLIDES", cache);
  fixture.service.on("GET", "/api/adverts", FakeReply::json(200, R"({"status":0,"message":"No adverts today"})"));
  const Outcome outcome = outcomeOf([](QuickApi api) -> QCoro::Task<QString> {
    const QList<AdsModel> ads = co_await api.getAds();
    co_return QString::number(ads.size());
  }(fixture.api(true)));
  EXPECT_EQ(outcome.failure, "No adverts today");
  EXPECT_EQ(fixture.preferences->getString("SLIDES"), cache);
}

// The replies are used in order: click 7 is refused, click 7 is accepted, the third click on 7
// sends nothing, and click 12 is accepted too. That makes four calls but three requests.
TEST(QuickApiClicks, AClickIsCountedOnceAndAFailedOneIsNotRemembered) {
  QuickApiFixture fixture;
  fixture.service.onSequence(
      "POST", "/api/adverts/click",
      {FakeReply::json(200, R"({"status":0,"message":"Try again"})"), FakeReply::json(200, R"({"status":1})")});
  auto click = [](QuickApi api, qint64 id) -> QCoro::Task<QString> {
    const bool counted = co_await api.monitorClick(id);
    co_return counted ? QStringLiteral("counted") : QStringLiteral("skipped");
  };

  EXPECT_EQ(outcomeOf(click(fixture.api(), 7)).failure, "Try again");
  // After the failure the list is absent, not empty, so nothing was written before the answer was
  // known. This is what lets the same id be sent again below.
  EXPECT_FALSE(fixture.preferences->getStringList("clicked_ids").has_value());

  EXPECT_EQ(outcomeOf(click(fixture.api(), 7)).value, "counted");
  EXPECT_EQ(fixture.preferences->getStringList("clicked_ids"), QStringList{"7"});
  EXPECT_EQ(outcomeOf(click(fixture.api(), 7)).value, "skipped");
  EXPECT_EQ(outcomeOf(click(fixture.api(), 12)).value, "counted");
  EXPECT_EQ(fixture.preferences->getStringList("clicked_ids"), (QStringList{"7", "12"}));

  // Index 0 is the refused click on 7, index 1 its repeat and index 2 the click on 12.
  const auto requests = fixture.service.requests();
  ASSERT_EQ(requests.size(), 3u);  // the skipped click sent nothing
  EXPECT_EQ(requests[1].body, "adsId=7");
  EXPECT_EQ(requests[2].body, "adsId=12");
  EXPECT_FALSE(requests[1].header("Authorization").has_value());
}

TEST(QuickApiClicks, ASecondTapWhileTheFirstReportIsOnItsWaySendsNothing) {
  QuickApiFixture fixture;
  // Shared ownership: the handler keeps its own copy of the pointer, so the object lives as long
  // as the service may still call it.
  auto held = std::make_shared<HeldRequests>();
  // The hold has to be set before the click starts, or the first report could be answered before
  // the second tap.
  held->hold("click");
  fixture.service.handle("POST", "/api/adverts/click", [held](const RecordedRequest&) {
    held->wait("click");
    return FakeReply::json(200, R"({"status":1})");
  });
  auto click = [](QuickApi api, qint64 id) -> QCoro::Task<QString> {
    const bool counted = co_await api.monitorClick(id);
    co_return counted ? QStringLiteral("counted") : QStringLiteral("skipped");
  };
  // A QCoro task starts running when it is called, so the report goes out here without being
  // awaited. The temporary client ends with this statement; the coroutine works on its own copy.
  QCoro::Task<QString> first = click(fixture.api(), 4);
  // Waiting until the service has the request fixes the order: the second tap falls between the
  // first report and its answer.
  ASSERT_TRUE(eventually([&] { return held->heldCount("click") == 1; }));
  // This tap uses a new client and nothing is stored yet, so the id under way has to be known
  // outside a single client object.
  EXPECT_EQ(outcomeOf(click(fixture.api(), 4)).value, "skipped");
  // Release comes before the await, which would otherwise wait for a reply that is still being
  // held back.
  held->release("click");
  EXPECT_EQ(awaitTask(std::move(first)), "counted");
  EXPECT_EQ(fixture.service.requestCount(), 1u);
  EXPECT_EQ(fixture.preferences->getStringList("clicked_ids"), QStringList{"4"});
  // Once answered, the click is remembered as before.
  EXPECT_EQ(outcomeOf(click(fixture.api(), 4)).value, "skipped");
  EXPECT_EQ(fixture.service.requestCount(), 1u);
}

// The body says `"status":1`, so the envelope gives no reason to fail; the HTTP code 404 alone
// produces "Not found" and keeps the click out of the list.
TEST(QuickApiClicks, AFailedStatusGoesThroughTheHttpTest) {
  QuickApiFixture fixture;
  fixture.service.on("POST", "/api/adverts/click", FakeReply::json(404, R"({"status":1})"));
  const Outcome outcome = outcomeOf([](QuickApi api) -> QCoro::Task<QString> {
    const bool counted = co_await api.monitorClick(3);
    co_return counted ? QStringLiteral("counted") : QStringLiteral("skipped");
  }(fixture.api()));
  EXPECT_EQ(outcome.failure, "Not found");
  EXPECT_FALSE(fixture.preferences->getStringList("clicked_ids").has_value());
}

// Records what the question bank would keep.
class RecordingExplanationStore : public AiExplanationStore {
 public:
  // The pair is stored as id first, text second, the reverse of the parameter order.
  QCoro::Task<> setAiExplanation(QString explanation, qint64 questionId) override {
    stored.push_back({questionId, explanation});
    co_return;
  }
  std::vector<std::pair<qint64, QString>> stored;
};

QCoro::Task<QString> explain(QuickApi api, qint64 id, std::optional<QString> cached) {
  co_return co_await api.aiExplanation(id, std::move(cached));
}

TEST(QuickApiAiExplanation, OfflineServesTheCachedTextOnlineAsksAndKeepsTheAnswer) {
  QuickApiFixture fixture;
  TokenHook token(QStringLiteral("tok-123"));
  auto store = std::make_shared<RecordingExplanationStore>();
  fixture.service.on("POST", "/api/classroom/ai/explanation/41",
                     FakeReply::json(200, R"({"status":1,"explanation":"B, because 120/2 = 60."})"));

  const std::optional<QString> cached = QStringLiteral("cached text");
  const std::optional<QString> none;
  // The one combination that sends nothing: probes down and a cached text at hand.
  EXPECT_EQ(outcomeOf(explain(fixture.api(false, store), 41, cached)).value, "cached text");
  EXPECT_EQ(fixture.service.requestCount(), 0u);

  // Online, the cached text is passed in but the service's answer wins.
  EXPECT_EQ(outcomeOf(explain(fixture.api(true, store), 41, cached)).value, "B, because 120/2 = 60.");
  // Without a cached text the service is asked even while the probes are down.
  EXPECT_EQ(outcomeOf(explain(fixture.api(false, store), 41, none)).value, "B, because 120/2 = 60.");
  // Two of the three calls asked the service, and each handed its answer to the store; serving the
  // cached text stores nothing.
  ASSERT_EQ(store->stored.size(), 2u);
  EXPECT_EQ(store->stored[0], std::make_pair(qint64(41), QStringLiteral("B, because 120/2 = 60.")));

  const auto requests = fixture.service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer tok-123");
  EXPECT_EQ(requests[0].body, "");
}

// The reply is a success by status and the caller gets its text, yet the store must stay empty, so
// that the apology is not served later as a cached explanation.
TEST(QuickApiAiExplanation, AnApologyIsReturnedButNotKept) {
  QuickApiFixture fixture;
  auto store = std::make_shared<RecordingExplanationStore>();
  const std::optional<QString> none;
  const char* apology = R"({"status":1,"explanation":"Explanations are unavailable at this time."})";
  fixture.service.on("POST", "/api/classroom/ai/explanation/41", FakeReply::json(200, apology));
  EXPECT_EQ(outcomeOf(explain(fixture.api(true, store), 41, none)).value, "Explanations are unavailable at this time.");
  EXPECT_TRUE(store->stored.empty());
}

// These clients have no explanation store. The second reply has its text under `data`, while the
// operation reads `explanation` at the top level, so it counts as missing although the status is
// 1.
TEST(QuickApiAiExplanation, RefusalsAndMissingTextsFail) {
  QuickApiFixture fixture;
  fixture.service.onSequence("POST", "/api/classroom/ai/explanation/41",
                             {FakeReply::json(200, R"({"status":0,"message":"Subscribe to use AI"})"),
                              FakeReply::json(200, R"({"status":1,"data":{"explanation":"nested"}})")});
  const std::optional<QString> none;
  EXPECT_EQ(outcomeOf(explain(fixture.api(true), 41, none)).failure, "Subscribe to use AI");
  EXPECT_EQ(outcomeOf(explain(fixture.api(true), 41, none)).failure,
            "Unexpected Error 'explanation': expected text, found no value");
}

// An app-data store whose every operation fails, as a broken preference file would.
class BrokenAppDataStore : public AppDataLocalDataSourceImpl {
 public:
  // The `co_return` after the throw is not reached, but it makes the function a coroutine. The
  // exception is thus held in the task and appears when the task is awaited, not at the call.
  QCoro::Task<bool> hasRated() override {
    throw std::runtime_error("disk gone");
    co_return false;
  }
  QCoro::Task<> setRated() override {
    throw std::runtime_error("disk gone");
    co_return;
  }
};

TEST(QuickApiRating, ReadsAndWritesTheRatedFlagThroughTheAppDataStore) {
  QuickApiFixture fixture;
  // A flag that was not set yet reads as false, not as an error.
  EXPECT_FALSE(awaitTask(fixture.api().getRate()));
  awaitTask(fixture.api().setRated());
  EXPECT_TRUE(awaitTask(fixture.api().getRate()));
  EXPECT_EQ(fixture.preferences->getBool("RATED"), true);

  // Built directly, since the fixture's `api()` always passes the working store.
  QuickApi broken(std::make_shared<BrokenAppDataStore>(), nullptr, fixture.preferences);
  const Outcome read = outcomeOf([](QuickApi api) -> QCoro::Task<QString> {
    const bool rated = co_await api.getRate();
    co_return rated ? QStringLiteral("rated") : QStringLiteral("not rated");
  }(broken));
  // `outcomeOf` catches `ServerException` only, so the `runtime_error` must have been turned into
  // one, with its text "disk gone" after the prefix.
  EXPECT_EQ(read.failure, "Unexpected Error disk gone");
  const Outcome write = outcomeOf([](QuickApi api) -> QCoro::Task<QString> {
    co_await api.setRated();
    co_return QString();
  }(broken));
  EXPECT_EQ(write.failure, "Unexpected Error disk gone");
}

}  // namespace quick_api_local_state_test
