// RankingBloc against the demo leaderboard, with replies held back by the fake service: the
// paging rules, the loading state of a refresh, and the faults of one shared current state
// (a history shown between pages, overlapping requests, a failed next page).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "ranking_fixture.h"
#include "support/settle.h"

namespace ranking_bloc_test {

using Json = nlohmann::ordered_json;

// Every state the holder publishes, in order.
struct Recorder {
  // Copies, so earlier states can still be read after the bloc has moved on.
  std::vector<RankingState> states;
  // Records from here on; the state at the time of construction is not included. The lambda holds
  // this, so a recorder must not be copied or moved.
  explicit Recorder(RankingBloc& bloc) {
    QObject::connect(&bloc, &StateNotifier::changed, &bloc, [this, &bloc] { states.push_back(bloc.state()); });
  }
};

// Null when the current state is not a list. The pointer leads into that state, so fetch it anew
// after an event instead of keeping it.
const RankingLoaded* list(const RankingBloc& bloc) { return std::get_if<RankingLoaded>(&bloc.state()); }
// Gives -1 when the state is no list, which keeps that apart from a loaded list with 0 rows.
qsizetype rowCount(const RankingBloc& bloc) { return list(bloc) ? list(bloc)->rankings.size() : -1; }

// Builds the event a tab would send. The three general boards have no simulator, while other keys
// name it twice: "waec" is both view option and simulator. With refresh false it asks for a next
// page.
GetRankings board(const char* key, int offset, bool refresh = true) {
  const QString viewOption = QString::fromLatin1(key);
  std::optional<QString> simulator;
  if (viewOption != "challenge" && viewOption != "weekly" && viewOption != "daily") simulator = viewOption;
  return GetRankings{22, offset, viewOption, simulator, refresh, std::nullopt};
}

// Takes rows from the top of the demo board whatever the offset, so count must not exceed that
// board's length.
std::string rowsReply(int count) {
  Json rows = Json::array();
  const Json demo = RankingRoutes::board("jamb", "");
  for (int i = 0; i < count; ++i) rows.push_back(demo[static_cast<std::size_t>(i)]);
  return Json{{"status", 1}, {"message", "ok"}, {"data", {{"rankings", rows}}}}.dump();
}

// Lets a held request go and waits until its reply has reached the holder.
void releaseAndSettle(RankingFixture& f, const std::string& key) {
  // Read before the release, so a reply that arrives at once is still counted as new.
  const int before = f.answered();
  f.routes.release(key);
  ASSERT_TRUE(eventually([&] { return f.answered() > before; }));
  // The tests using this check that a late reply changed nothing, so its handling needs time to
  // run before they look.
  ASSERT_TRUE(settled());
}

// Sends the event and waits for its reply to reach the holder. The holder takes a reply in the
// turn it is counted in, so nothing more is waited for: another request may still be held.
void settle(RankingFixture& f, RankingBloc& bloc, RankingEvent event) {
  // Taken before the event is sent. An event that sends no request would leave this waiting until
  // it fails; such events go straight to add().
  const int before = f.answered();
  bloc.add(std::move(event));
  ASSERT_TRUE(eventually([&] { return f.answered() > before; }));
}

TEST(RankingBlocPaging, AFullPageLeavesRoomForMoreAndAnEmptyOneEndsTheList) {
  RankingFixture f;
  f.service.onSequence("GET", RankingRoutes::kRankingPath,
                       {FakeReply::json(200, rowsReply(22)), FakeReply::json(200, rowsReply(0))});
  auto bloc = f.rankingBloc();
  Recorder recorder(*bloc);
  settle(f, *bloc, board("jamb", 0));
  // A refresh publishes two states, loading and then the list. The next page below adds just one,
  // without a loading state between.
  ASSERT_EQ(recorder.states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<RankingLoading>(recorder.states[0]));
  ASSERT_EQ(rowCount(*bloc), 22);
  // 22 rows equal the limit, so there may be more.
  EXPECT_TRUE(list(*bloc)->hasMore);
  const QList<Ranking> first = list(*bloc)->rankings;

  settle(f, *bloc, board("jamb", 22, false));
  ASSERT_EQ(recorder.states.size(), 3u);
  // The empty page leaves the rows as they were and only turns hasMore off.
  EXPECT_EQ(list(*bloc)->rankings, first);
  EXPECT_FALSE(list(*bloc)->hasMore);

  // With hasMore off the event must neither send nor publish, so there is no reply for settle() to
  // wait for.
  bloc->add(board("jamb", 44, false));
  ASSERT_TRUE(settled());
  EXPECT_EQ(recorder.states.size(), 3u);
  EXPECT_EQ(f.rankingTargets().size(), 2u);
}

TEST(RankingBlocPaging, AShortFirstPageEndsTheList) {
  RankingFixture f;
  f.service.on("GET", RankingRoutes::kRankingPath, FakeReply::json(200, rowsReply(21)));
  auto bloc = f.rankingBloc();
  Recorder recorder(*bloc);
  settle(f, *bloc, board("jamb", 0));
  ASSERT_EQ(rowCount(*bloc), 21);
  // 21 is below the limit of 22, so one request is enough to know the end.
  EXPECT_FALSE(list(*bloc)->hasMore);
  bloc->add(board("jamb", 22, false));
  ASSERT_TRUE(settled());
  EXPECT_EQ(recorder.states.size(), 2u);
  EXPECT_EQ(f.rankingTargets().size(), 1u);
}

TEST(RankingBlocPaging, ARefreshShowsLoadingThenTheFirstPageAlone) {
  RankingFixture f;
  auto bloc = f.rankingBloc();
  settle(f, *bloc, board("challenge", 0));
  settle(f, *bloc, board("challenge", 22, false));
  ASSERT_EQ(rowCount(*bloc), 44);
  // Attached after both pages are in, so it sees the refresh alone.
  Recorder recorder(*bloc);
  settle(f, *bloc, board("challenge", 0));
  ASSERT_EQ(recorder.states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<RankingLoading>(recorder.states[0]));
  // The refresh replaces the 44 rows; appending would have given 66.
  EXPECT_EQ(rowCount(*bloc), 22);
}

TEST(RankingBlocPaging, ANextPageAfterAHistoryIsAppended) {
  RankingFixture f;
  auto bloc = f.rankingBloc();
  settle(f, *bloc, board("custom", 0));
  // The history takes the place of the list as current state, so the next page has to be joined to
  // rows remembered elsewhere, which lastList() exposes.
  settle(f, *bloc, GetRankingUserProfile{1});
  ASSERT_TRUE(std::holds_alternative<RankingProfileLoaded>(bloc->state()));
  EXPECT_EQ(std::get<RankingProfileLoaded>(bloc->state()).id, 1);
  settle(f, *bloc, board("custom", 22, false));
  ASSERT_EQ(rowCount(*bloc), 44);
  EXPECT_EQ(list(*bloc)->rankings[22].id, 23);  // place 23 of the board, not a new place 1
  ASSERT_TRUE(bloc->lastList().has_value());
  EXPECT_EQ(bloc->lastList()->rankings.size(), 44);
}

TEST(RankingBlocOrder, AReplyOfThePreviousTabIsDropped) {
  RankingFixture f;
  auto bloc = f.rankingBloc();
  const std::string oldKey = RankingRoutes::pageKey("challenge", 0);
  f.routes.hold(oldKey);
  bloc->add(board("challenge", 0));
  // Makes sure the old request is really under way before the tab changes.
  ASSERT_TRUE(eventually([&] { return f.routes.heldCount(oldKey) == 1; }));
  // The waec reply is the one counted here, since the challenge reply is still held.
  settle(f, *bloc, board("waec", 0));
  ASSERT_EQ(rowCount(*bloc), 22);
  Recorder recorder(*bloc);
  releaseAndSettle(f, oldKey);
  // The dropped reply must not publish at all, not even the same list again.
  EXPECT_TRUE(recorder.states.empty());
  EXPECT_EQ(list(*bloc)->rankings[0].simulator, "waec");
}

TEST(RankingBlocOrder, RepeatedEndsSendOneNextPage) {
  RankingFixture f;
  auto bloc = f.rankingBloc();
  settle(f, *bloc, board("neco", 0));
  const std::string key = RankingRoutes::pageKey("neco", 22);
  f.routes.hold(key);
  bloc->add(board("neco", 22, false));
  // An offset of 44 before page 22 has arrived would leave a gap. It is ignored, like the repeat
  // after it, because a next page is already loading.
  bloc->add(board("neco", 44, false));
  bloc->add(board("neco", 22, false));
  ASSERT_TRUE(eventually([&] { return f.routes.heldCount(key) == 1; }));
  releaseAndSettle(f, key);
  ASSERT_EQ(rowCount(*bloc), 44);
  EXPECT_EQ(list(*bloc)->rankings[43].id, 44);
  // The first page and a single next page.
  EXPECT_EQ(f.rankingTargets().size(), 2u);
}

TEST(RankingBlocFailures, AFailedNextPageKeepsTheRowsAndTheNextEndAsksAgain) {
  RankingFixture f;
  auto bloc = f.rankingBloc();
  settle(f, *bloc, board("custom", 0));
  // The HTTP code is 200; status 0 in the body is what makes this a failure.
  f.routes.fail(RankingRoutes::pageKey("custom", 22), FakeReply::json(200, R"({"status":0,"message":"Busy"})"));
  settle(f, *bloc, board("custom", 22, false));
  ASSERT_EQ(rowCount(*bloc), 22);
  // hasMore stays on, so the same offset can be asked for again and brings the list to 44.
  EXPECT_TRUE(list(*bloc)->hasMore);
  f.routes.heal();
  settle(f, *bloc, board("custom", 22, false));
  EXPECT_EQ(rowCount(*bloc), 44);
}

TEST(RankingBlocFailures, AFailedOrUnreadableFirstPageIsRankingError) {
  RankingFixture f;
  auto bloc = f.rankingBloc();
  Json row = RankingRoutes::board("jamb", "")[0];
  // A row without this field can't be read, and one such row fails the whole page.
  row.erase("time_adv");
  const std::vector<FakeReply> replies{
      FakeReply::json(200, R"({"status":0,"message":"Busy"})"),
      FakeReply::json(200, Json{{"status", 1}, {"data", {{"rankings", {row}}}}}.dump())};
  // One bloc takes both replies, so the second request also starts from an error state.
  for (const FakeReply& reply : replies) {
    f.service.on("GET", RankingRoutes::kRankingPath, reply);
    settle(f, *bloc, board("jamb", 0));
    EXPECT_TRUE(std::holds_alternative<RankingError>(bloc->state())) << reply.body;
  }
}

TEST(RankingBlocHistory, AnEarlierMembersHistoryIsDropped) {
  RankingFixture f;
  auto bloc = f.rankingBloc();
  f.routes.hold(RankingRoutes::memberKey(1));
  bloc->add(GetRankingUserProfile{1});
  ASSERT_TRUE(eventually([&] { return f.routes.heldCount(RankingRoutes::memberKey(1)) == 1; }));
  // std::get throws on another state, which fails the test, so no separate check of the type is
  // needed.
  EXPECT_EQ(std::get<RankingProfileLoading>(bloc->state()).id, 1);
  settle(f, *bloc, GetRankingUserProfile{2});
  ASSERT_EQ(std::get<RankingProfileLoaded>(bloc->state()).id, 2);
  releaseAndSettle(f, RankingRoutes::memberKey(1));
  // Member 2 was asked for last, so the late reply for member 1 must not replace it.
  EXPECT_EQ(std::get<RankingProfileLoaded>(bloc->state()).id, 2);
  EXPECT_EQ(std::get<RankingProfileLoaded>(bloc->state()).examLogs.data.size(), 2);

  f.service.on("GET", RankingRoutes::kHistoryPrefix + "4", FakeReply::json(200, R"({"status":0,"message":"Gone"})"));
  settle(f, *bloc, GetRankingUserProfile{4});
  const auto& error = std::get<RankingProfileError>(bloc->state());
  // The error carries the member's id, as the loading and loaded states do, so a reader can tell
  // whose history it concerns.
  EXPECT_EQ(error.id, 4);
  EXPECT_EQ(error.message, "Gone");
}

}  // namespace ranking_bloc_test
