// The home feed over real HTTP against the fake service: what is asked with and without a stored
// member, how each reply reads or fails, and that overlapping fetches end on the later one.

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/model/user_model.h"
#include "core/storage/memory_preference_store.h"
#include "core/storage/memory_secret_store.h"
#include "fake_service/held_requests.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/store_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/data/repositories/home_repository_impl.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/settle.h"

namespace home_feed_test {

// Builds the session store over in-memory storage. With a member it stores the user and a token
// before returning, so the first fetch already finds both; with nullopt nothing is written and the
// caller is a guest. The token matters even for a public feed: without one stored, the check for a
// missing Authorization header would prove nothing.
std::shared_ptr<AuthUserDataLocalSourceImpl> session(std::optional<qint64> member) {
  auto store = std::make_shared<AuthUserDataLocalSourceImpl>(std::make_shared<MemoryPreferenceStore>(),
                                                             std::make_shared<MemorySecretStore>());
  if (member) {
    UserModel user;
    user.firstName = QStringLiteral("Ada");
    user.userId = member;
    awaitTask(store->storeUserData(user, QStringLiteral("tok-ada")));
  }
  return store;
}

// Sizes come in the order materials, groups, past questions, video lessons, so "6/4/6/2" means six
// materials, four groups, six past questions and two video lessons.
QString described(const HomeFeed& feed) {
  return QStringLiteral("%1/%2/%3/%4")
      .arg(feed.materials.size())
      .arg(feed.groups.size())
      .arg(feed.pastQuestions.size())
      .arg(feed.videoLessons.size());
}

// The feed's outcome in words: its four list sizes, or the failure's text.
QString fetch(std::optional<qint64> member) {
  // The repository is a local variable, so the task has to finish inside this function; awaitTask
  // returns its result before the repository is destroyed.
  HomeRepositoryImpl repository(std::make_shared<HomeRemoteDataSourceImpl>(session(member)));
  const Result<HomeFeed> result = awaitTask(repository.getHomeFeeds());
  return result ? described(*result) : QStringLiteral("error: ") + result.error().message;
}

// The bare data object, without the status envelope. Users wrap it as {"status":1,"data":...}, and
// the overlap test also parses it to add one material.
const std::string kEmptyLists = R"({"materials":[],"groups":[],"past_questions":[],"video_lessons":[]})";

TEST(HomeFeed, ReadsTheReplyOrItsFailureAndAsksPublicly) {
  struct Row {
    const char* name;
    std::optional<qint64> member;
    std::optional<FakeReply> reply;  // none: the demo route; a closed port when `refused`
    QString expected;
    std::string target;
    bool refused = false;
  };
  // The rows show that the body decides, not the HTTP code: a 500 whose body says status 1 reads
  // as a feed, while a 200 with status 0 fails with the service's own message. A list that is
  // empty is fine, but a list that is absent fails the whole reply with the general text, as does
  // a body that is not JSON.
  const std::vector<Row> rows{
      {"a guest", std::nullopt, std::nullopt, QStringLiteral("6/4/6/2"), "/api/desktop-home-feeds"},
      {"member 123", 123, std::nullopt, QStringLiteral("6/4/6/2"), "/api/desktop-home-feeds?keyword=123"},
      {"refused with status 0", 123, FakeReply::json(200, R"({"status":0,"message":"Feed paused"})"),
       QStringLiteral("error: Feed paused"), "/api/desktop-home-feeds?keyword=123"},
      {"no video_lessons", std::nullopt,
       FakeReply::json(200, R"({"status":1,"data":{"materials":[],"groups":[],"past_questions":[]}})"),
       QStringLiteral("error: Opps, something went wrong"), "/api/desktop-home-feeds"},
      {"four empty lists", std::nullopt, FakeReply::json(200, R"({"status":1,"data":)" + kEmptyLists + "}"),
       QStringLiteral("0/0/0/0"), "/api/desktop-home-feeds"},
      {"an HTML error page", std::nullopt, FakeReply::text(502, "<html>Bad gateway</html>"),
       QStringLiteral("error: Opps, something went wrong"), "/api/desktop-home-feeds"},
      {"HTTP 500 with status 1", std::nullopt, FakeReply::json(500, R"({"status":1,"data":)" + kEmptyLists + "}"),
       QStringLiteral("0/0/0/0"), "/api/desktop-home-feeds"},
      {"a refused port", std::nullopt, std::nullopt, QStringLiteral("error: No internet connection"), "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new service for each row starts with no recorded requests, which the count of exactly one
    // below relies on.
    FakeService service;
    ServiceAddress::Override address(row.refused ? QStringLiteral("http://127.0.0.1:%1").arg(closedPort())
                                                 : QString::fromStdString(service.baseUrl()));
    home_feed_routes::install(service);
    // Registered after the demo routes, because the row's reply has to take the place of the demo
    // reply on the same path.
    if (row.reply) service.on("GET", home_feed_routes::kPath, *row.reply);
    EXPECT_EQ(fetch(row.member), row.expected);
    // The refused row talks to the closed port and not to this service, so there is no request to
    // inspect; its target is left empty for that reason.
    if (row.refused) continue;
    const auto requests = service.requests();
    // Fatal on purpose, as the next lines index requests[0]. It also catches a fetch that asks
    // twice.
    ASSERT_EQ(requests.size(), 1u);
    // The target carries the query, so this tells a guest's plain path from a member's
    // "?keyword=123".
    EXPECT_EQ(requests[0].target, row.target);
    // Public: neither the bearer token nor an Accept header, also for a stored member.
    EXPECT_FALSE(requests[0].header("Authorization"));
    EXPECT_FALSE(requests[0].header("Accept"));
  }
}

TEST(HomePageFeedBloc, OverlappingFetchesEndOnTheLaterOne) {
  FakeService service;
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  // The first request (a guest's feed, empty) is held until after the second has answered with
  // one material.
  auto held = std::make_shared<HeldRequests>();
  // The hold has to be in place before the first fetch, or that request would find nothing to wait
  // for and answer at once.
  held->hold("first");
  // The handler waits inside a request while the test goes on, so the counter is touched from more
  // than one thread and is atomic. The handler captures the shared pointers by value and so keeps
  // both objects alive for as long as it is installed.
  auto count = std::make_shared<std::atomic<int>>(0);
  // The later reply differs from the first by one material, so the size of the loaded list, 1 or
  // 0, tells which reply the bloc ended on.
  nlohmann::ordered_json later = nlohmann::ordered_json::parse(kEmptyLists);
  later["materials"].push_back(StoreRoutes::materials()[0]);
  const std::string laterReply = R"({"status":1,"data":)" + later.dump() + "}";
  service.handle("GET", home_feed_routes::kPath, [held, count, laterReply](const RecordedRequest&) {
    // Replies are chosen by arrival: the increment gives 1 for the first request, which waits, and
    // 2 for the second, which answers at once.
    if (++*count == 1) {
      held->wait("first");
      return FakeReply::json(200, R"({"status":1,"data":)" + kEmptyLists + "}");
    }
    return FakeReply::json(200, laterReply);
  });
  auto usecase = std::make_shared<GetHomePageFeed>(
      std::make_shared<HomeRepositoryImpl>(std::make_shared<HomeRemoteDataSourceImpl>(session(std::nullopt))));
  HomePageFeedBloc bloc(usecase);
  std::vector<HomePageFeedState> states;
  QObject context;
  QObject::connect(&bloc, &StateNotifier::changed, &context, [&] { states.push_back(bloc.state()); });
  bloc.add(FetchHomePageFeed{});
  // The second fetch may start only when the first request has reached the handler. Otherwise the
  // second could arrive first, take count 1 and be the one held.
  ASSERT_TRUE(eventually([&] { return held->heldCount("first") == 1; }));
  bloc.add(FetchHomePageFeed{});
  // The first request is still held here, so a loaded state can only come from the second reply.
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<HomePageFeedLoaded>(bloc.state()); }));
  held->release("first");
  // Both requests have arrived and nobody is waiting any more, but the first reply may still be on
  // its way to the bloc. That is why the test settles before it looks at the state.
  ASSERT_TRUE(eventually([&] { return *count == 2 && held->heldCount("first") == 0; }));
  ASSERT_TRUE(settled());  // the older reply lands and must change nothing
  ASSERT_TRUE(std::holds_alternative<HomePageFeedLoaded>(bloc.state()));
  // One material is the later reply; zero would mean the released older reply had overwritten it.
  EXPECT_EQ(std::get<HomePageFeedLoaded>(bloc.state()).feeds.materials.size(), 1);
  ASSERT_FALSE(states.empty());
  EXPECT_TRUE(std::holds_alternative<HomePageFeedLoading>(states.front()));
  EXPECT_TRUE(std::holds_alternative<HomePageFeedLoaded>(states.back()));
}

}  // namespace home_feed_test
