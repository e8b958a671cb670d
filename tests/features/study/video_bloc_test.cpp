// VideoBloc against the demo lessons, with replies held back or replaced by the fake service:
// the paging rules, the subjects, the failures, and the faults of one shared current state
// (details shown between pages, overlapping requests, a failed next page).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/settle.h"
#include "video_fixture.h"

namespace video_bloc_test {

using Json = nlohmann::ordered_json;

// Sends events to VideoBloc and checks the states it publishes and the addresses it asks. settle()
// sends one event and waits until the counting repository has seen the expected replies and the
// holder has stopped loading; a first page brings two replies, the list and the subjects, and a
// next page one. Where the order of replies matters, a test holds a reply by its key, sends more
// events and then releases it. The list, the paging and the details are read through separate
// accessors, since state() shows just one of them.
const QString kNewest = QStringLiteral("newest");
const QString kAsc = QStringLiteral("asc");

// Null unless the list is loaded. The pointer leads into the holder's own state, so it is fetched
// afresh for each check and not kept across events.
const VideosLoaded* list(const VideoBloc& bloc) { return std::get_if<VideosLoaded>(&bloc.listState()); }
// -1 means that no list is loaded, which keeps it apart from a loaded list of 0 videos.
qsizetype videoCount(const VideoBloc& bloc) { return list(bloc) ? list(bloc)->videos.size() : -1; }

// Takes the first `count` rows of a 50-row page, so `count` must not exceed the rows there.
// Starting from Json::array() makes a count of 0 serialise as [] and not as null.
std::string rowsReply(int count) {
  Json rows = VideoRoutes::page(0, 0, 50, "newest");
  Json page = Json::array();
  for (int i = 0; i < count; ++i) page.push_back(rows[static_cast<std::size_t>(i)]);
  return Json{{"status", 1}, {"message", "ok"}, {"data", page}}.dump();
}

// Whether the holder still waits for a page or a video's details.
bool loading(const VideoBloc& bloc) {
  return bloc.pages().isLoading() || std::holds_alternative<VideoDetailLoading>(bloc.detailState());
}

// Sends the event and waits until `replies` more replies have reached the holder and it has taken
// them in. (Not until the whole service is quiet: some cases hold another reply meanwhile.)
void settle(VideoFixture& f, VideoBloc& bloc, VideoEvent event, int replies = 1) {
  // Read before the event is sent, so that no reply to it can be missed.
  const int before = f.answered();
  bloc.add(std::move(event));
  // The repository raises its counter before it hands the result on, so the count alone would be
  // too early; the loading check covers the rest. A failed assertion here leaves this helper only,
  // and the calling test goes on.
  ASSERT_TRUE(settles([&] { return f.answered() >= before + replies && !loading(bloc); }));
}

TEST(VideoBlocPaging, TheFirstPageLeavesRoomForMoreAndAnEmptyOneEndsTheList) {
  VideoFixture f;
  f.service.onSequence("GET", VideoRoutes::kListPath,
                       {FakeReply::json(200, rowsReply(3)), FakeReply::json(200, rowsReply(0))});
  f.service.on(
      "GET", VideoRoutes::kSubjectsPath,
      FakeReply::json(200, Json{{"status", 1}, {"data", {{"subjects", {{"5", "Biology"}, {"4", "Physics"}}}}}}.dump()));
  auto bloc = f.videoBloc();
  std::vector<VideoState> states;
  QObject::connect(bloc.get(), &StateNotifier::changed, bloc.get(), [&] { states.push_back(bloc->state()); });

  settle(f, *bloc, FetchVideos{22, 0, 0, kNewest}, 2);
  // Two states for two replies: loading, then the list together with its subjects.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<VideoLoading>(states[0]));
  ASSERT_EQ(videoCount(*bloc), 3);
  // Three rows are fewer than the 22 asked for, yet a first page that is merely short does not end
  // the list.
  EXPECT_TRUE(list(*bloc)->hasMore);
  // An entry with id 0, "All", stands before the service's subjects, which keep the order of the
  // reply: 5 before 4.
  EXPECT_EQ(list(*bloc)->subjects, (QList<VideoData>{{0, "All"}, {5, "Biology"}, {4, "Physics"}}));

  settle(f, *bloc, FetchVideos{22, 22, 0, kNewest});
  EXPECT_EQ(videoCount(*bloc), 3);
  EXPECT_FALSE(list(*bloc)->hasMore);
  EXPECT_EQ(list(*bloc)->subjects.size(), 3);

  // The list has ended: a further page asks nothing, whatever offset the page sends.
  bloc->add(FetchVideos{22, 44, 0, kNewest});
  bloc->add(FetchVideosData{});
  ASSERT_TRUE(settled());
  // Loading, the first page and the empty page make three; the last two events publish nothing.
  EXPECT_EQ(states.size(), 3u);
  EXPECT_EQ(f.targets().size(), 2u);
  EXPECT_EQ(f.targets(VideoRoutes::kSubjectsPath).size(), 1u);
}

TEST(VideoBlocPaging, AFullNextPageKeepsRoomForMoreAndAShortOneEndsIt) {
  // The next page ends the list as soon as it is short: 22 + 22 = 44 leaves room for more, 22 + 21
  // = 43 does not. Both replies start with the same rows, so the sums also show that repeated ids
  // are not merged.
  for (const auto& [rows, more] : {std::pair{22, true}, std::pair{21, false}}) {
    VideoFixture f;
    f.service.onSequence("GET", VideoRoutes::kListPath,
                         {FakeReply::json(200, rowsReply(22)), FakeReply::json(200, rowsReply(rows))});
    auto bloc = f.videoBloc();
    settle(f, *bloc, FetchVideos{22, 0, 0, kNewest}, 2);
    settle(f, *bloc, FetchVideos{22, 22, 0, kNewest});
    EXPECT_EQ(videoCount(*bloc), 22 + rows);
    EXPECT_EQ(list(*bloc)->hasMore, more) << rows;
  }
}

TEST(VideoBlocPaging, OneNextPageIsOnItsWayAtATime) {
  VideoFixture f;
  auto bloc = f.videoBloc();
  settle(f, *bloc, FetchVideos{22, 0, 0, kNewest}, 2);
  // Holding the reply keeps the first request open while the second scroll arrives.
  f.routes.hold(VideoRoutes::pageKey(0, 22, "newest"));
  bloc->add(FetchVideos{22, 22, 0, kNewest});
  bloc->add(FetchVideos{22, 44, 0, kNewest});
  ASSERT_TRUE(settles([&] { return f.routes.heldCount(VideoRoutes::pageKey(0, 22, "newest")) == 1; }));
  const int before = f.answered();
  f.routes.release(VideoRoutes::pageKey(0, 22, "newest"));
  ASSERT_TRUE(settles([&] { return f.answered() > before; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(videoCount(*bloc), 44);
  // The two scrolls asked offset 22 once; the next scroll asks 44, the last page of six.
  settle(f, *bloc, FetchVideos{22, 66, 0, kNewest});
  // 22 + 22 + 6 = 50. The event said offset 66, but the address asked is 44, the number of videos
  // already held.
  EXPECT_EQ(videoCount(*bloc), 50);
  EXPECT_FALSE(list(*bloc)->hasMore);
  EXPECT_EQ(f.targets(),
            (std::vector<std::string>{"/api/classroom/topics/videos/?limit=22&&offset=0&&sort=newest&&subject_id=0",
                                      "/api/classroom/topics/videos/?limit=22&&offset=22&&sort=newest&&subject_id=0",
                                      "/api/classroom/topics/videos/?limit=22&&offset=44&&sort=newest&&subject_id=0"}));
}

TEST(VideoBlocFailures, AFailedSubjectReadFailsTheFirstPage) {
  VideoFixture f;
  f.routes.fail(VideoRoutes::subjectsKey(),
                FakeReply::json(200, Json{{"status", 0}, {"message", "Subjects are resting"}}.dump()));
  auto bloc = f.videoBloc();
  // The list page itself succeeds; the refused subjects alone turn the whole first page into an
  // error.
  settle(f, *bloc, FetchVideos{22, 0, 4, kNewest}, 2);
  EXPECT_EQ(std::get<VideoError>(bloc->state()), VideoError{"Subjects are resting"});
  EXPECT_EQ(f.targets().size(), 1u);
}

TEST(VideoBlocFailures, AFailedNextPageKeepsTheVideosAndIsAskedAgain) {
  VideoFixture f;
  auto bloc = f.videoBloc();
  settle(f, *bloc, FetchVideos{22, 0, 0, kNewest}, 2);
  f.routes.fail(VideoRoutes::pageKey(0, 22, "newest"),
                FakeReply::json(200, Json{{"status", 0}, {"message", "Page is resting"}}.dump()));
  settle(f, *bloc, FetchVideos{22, 22, 0, kNewest});
  ASSERT_EQ(videoCount(*bloc), 22);
  ASSERT_TRUE(bloc->pages().failure());
  EXPECT_EQ(bloc->pages().failure()->message, "Page is resting");
  f.routes.heal();
  // The event says 44, yet the list grows from 22 to 44: the page that failed is asked for again,
  // and none is skipped.
  settle(f, *bloc, FetchVideos{22, 44, 0, kNewest});
  EXPECT_EQ(videoCount(*bloc), 44);
  EXPECT_FALSE(bloc->pages().failure());
}

TEST(VideoBlocOverlap, ALatePageOfAnOldOrderIsDropped) {
  VideoFixture f;
  auto bloc = f.videoBloc();
  f.routes.hold(VideoRoutes::pageKey(0, 0, "newest"));
  bloc->add(FetchVideos{22, 0, 0, kNewest});
  ASSERT_TRUE(settles([&] { return f.routes.heldCount(VideoRoutes::pageKey(0, 0, "newest")) == 1; }));
  settle(f, *bloc, FetchVideos{22, 0, 0, kAsc}, 2);
  ASSERT_EQ(videoCount(*bloc), 22);
  // Lesson 50 leads the ascending order and lesson 1 the newest-first one, so the first id tells
  // which reply filled the list.
  EXPECT_EQ(list(*bloc)->videos.front().id, 50);
  const int before = f.answered();
  f.routes.release(VideoRoutes::pageKey(0, 0, "newest"));
  // The counter shows that the late reply has come back; settled() then gives the holder time to
  // act on it, without which the check below could pass too early.
  ASSERT_TRUE(settles([&] { return f.answered() > before; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(list(*bloc)->videos.front().id, 50);
  EXPECT_EQ(bloc->pages().query(), (VideoQuery{0, kAsc}));
  // A next page of the order no longer held asks nothing.
  bloc->add(FetchVideos{22, 22, 0, kNewest});
  EXPECT_FALSE(bloc->pages().isLoading());
}

TEST(VideoBlocOverlap, DetailsFetchedAndClosedLeaveTheListWhole) {
  VideoFixture f;
  auto bloc = f.videoBloc();
  settle(f, *bloc, FetchVideos{22, 0, 0, kNewest}, 2);
  settle(f, *bloc, FetchVideo{QStringLiteral("1")});
  ASSERT_TRUE(std::holds_alternative<VideoDetailLoaded>(bloc->state()));
  EXPECT_EQ(std::get<VideoDetailLoaded>(bloc->detailState()).details.id, 1);
  EXPECT_EQ(videoCount(*bloc), 22);
  settle(f, *bloc, FetchVideos{22, 22, 0, kNewest});
  EXPECT_EQ(videoCount(*bloc), 44);
  // state() follows whatever changed last, here the list, while detailState() still holds the
  // details fetched before.
  EXPECT_TRUE(std::holds_alternative<VideosLoaded>(bloc->state()));
  EXPECT_TRUE(std::holds_alternative<VideoDetailLoaded>(bloc->detailState()));

  // A failed read of another video shows as that video's failure.
  f.routes.fail(VideoRoutes::videoKey("9"), FakeReply::json(404, "{}"));
  settle(f, *bloc, FetchVideo{QStringLiteral("9")});
  EXPECT_EQ(std::get<VideoDetailError>(bloc->detailState()), VideoDetailError{"Not found"});
}

}  // namespace video_bloc_test
