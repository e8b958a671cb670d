// The past-question videos against the fake service: the query the choices make, how a reply's
// rows are read or refused, and the holder's video list page by page.
#include <gtest/gtest.h>

#include <QTest>

#include "fake_service/past_question_video_routes.h"
#include "features/study/domain/usecases/get_past_questions_videos.h"
#include "past_question_fixture.h"

namespace past_question_videos_test {

using nlohmann::ordered_json;

// Each text that differs between rows is built from the id, so a test can foretell it: id 7 gives
// "Video 7", "video-7", "code7" and "videos/7.jpg". The remaining values are the same in each row.
ordered_json videoRow(qint64 id) {
  return ordered_json{{"id", id},
                      {"title", "Video " + std::to_string(id)},
                      {"slug", "video-" + std::to_string(id)},
                      {"description", "<p>About it</p>"},
                      {"video_code", "code" + std::to_string(id)},
                      {"image_url", "videos/" + std::to_string(id) + ".jpg"},
                      {"video_url", "https://example.org/v"},
                      {"url", "https://example.org/u"},
                      {"comment_count", 3},
                      {"comment_url", "https://example.org/c"}};
}

// Status 1 marks the reply as accepted. The rows go under data as they are, so a test can pass an
// empty array or a spoilt row.
FakeReply videosReply(const ordered_json& rows) {
  return {.body = ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}}.dump()};
}

// The use case is a local that the running task may still need, so the call is awaited here and
// only its finished result is returned.
Result<QList<PastQuestionVideo>> videos(PastQuestionFixture& f, PQVideoParams params) {
  GetPastQuestionsVideos getVideos(f.pastRepository);
  return awaitTask(getVideos.call(std::move(params)));
}

// The whole target is compared as one string, so the order of the keys counts as much as their
// values.
TEST(PastQuestionVideosRead, AsksTheChoicesInTheServiceOrderAsQueryValues) {
  struct Row {
    const char* name;
    PQVideoParams params;
    const char* target;
  };
  // The first row sets limit 5 and sort oldest, yet expects limit=22 and sort=newest: neither
  // choice reaches the query, while the offset does, as the third row shows. A missing year keeps
  // its key with an empty value. In the last row &, = and # become %26, %3D and %23, so the text
  // stays inside exam_type.
  const Row rows[] = {
      {"all three",
       {.limit = 5,
        .offset = 0,
        .sort = QStringLiteral("oldest"),
        .subjectId = 4,
        .examType = QStringLiteral("jamb"),
        .examYear = 2020},
       "/api/classroom/videos?limit=22&offset=0&subject_id=4&exam_type=jamb&exam_year=2020&sort=newest"},
      {"no type given and no year",
       {.subjectId = 1, .examType = QString()},
       "/api/classroom/videos?limit=22&offset=0&subject_id=1&exam_type=&exam_year=&sort=newest"},
      {"no year, a later page",
       {.offset = 22, .subjectId = 1, .examType = QStringLiteral("waec")},
       "/api/classroom/videos?limit=22&offset=22&subject_id=1&exam_type=waec&exam_year=&sort=newest"},
      {"a type that would add a key",
       {.subjectId = 1, .examType = QStringLiteral("a&sort=oldest#x"), .examYear = 2019},
       "/api/classroom/videos?limit=22&offset=0&subject_id=1&exam_type=a%26sort%3Doldest%23x&exam_year=2019&"
       "sort=newest"},
  };
  for (const Row& row : rows) {
    // A new fixture for each row keeps the request count below at one; a shared one would add up
    // the rows.
    PastQuestionFixture f;
    f.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array({videoRow(7), videoRow(8)})));
    const Result<QList<PastQuestionVideo>> page = videos(f, row.params);
    // Must stop the test on failure, because the following lines read the list inside the result.
    ASSERT_TRUE(page) << row.name << ": " << page.error().message.toStdString();
    ASSERT_EQ(page->size(), 2) << row.name;
    const std::vector<RecordedRequest> requests = f.service.requests();
    ASSERT_EQ(requests.size(), 1u) << row.name;
    EXPECT_EQ(requests.front().target, row.target) << row.name;
    EXPECT_FALSE(requests.front().header("Authorization").has_value()) << row.name;
  }
}

TEST(PastQuestionVideosRead, ReadsTheRowsKeysAndRefusesARowWithAMissingOrWrongKey) {
  PastQuestionFixture f;
  // array() keeps a single row a one-element list; plain braces around one JSON value can be taken
  // as a copy of that value.
  f.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array({videoRow(7)})));
  const Result<QList<PastQuestionVideo>> page = videos(f, {.subjectId = 4});
  ASSERT_TRUE(page);
  // Seven values are kept from the ten keys. video_url, url and comment_url are not among them,
  // though the loop below shows that a row without them is refused.
  const PastQuestionVideo expected{7,
                                   QStringLiteral("Video 7"),
                                   QStringLiteral("video-7"),
                                   QStringLiteral("<p>About it</p>"),
                                   QStringLiteral("code7"),
                                   QStringLiteral("videos/7.jpg"),
                                   3};
  // value(0) gives a default video when the list is empty, so an empty page fails the comparison
  // instead of reading out of range.
  EXPECT_EQ(page->value(0), expected);

  // Each required key, kept or only type-tested, missing or of the wrong type fails the page.
  for (const char* key : {"id", "title", "slug", "description", "video_code", "image_url", "video_url", "url",
                          "comment_count", "comment_url"}) {
    // Ten keys, each spoilt in two ways, make twenty cases.
    for (const bool missing : {true, false}) {
      PastQuestionFixture bad;
      ordered_json row = videoRow(7);
      if (missing) {
        row.erase(key);
      } else {
        // An empty array is neither a number nor a string, so one wrong value serves for each key.
        row[key] = ordered_json::array();
      }
      // The sound row 6 comes first to show that one bad row refuses the whole page; the good rows
      // are not returned without it.
      bad.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array({videoRow(6), row})));
      const Result<QList<PastQuestionVideo>> refused = videos(bad, {.subjectId = 4});
      ASSERT_FALSE(refused) << key << (missing ? " missing" : " mistyped");
      // The text is the same for each key and does not name it, hence the key in the failure
      // output.
      EXPECT_EQ(refused.error().message, QStringLiteral("An unexpected error occurred")) << key;
    }
  }
}

// Having no rows is a success, so a caller tells the end of a list from a failure by the result
// itself and not by its size.
TEST(PastQuestionVideosRead, AnEmptyPageIsAnEmptyListAndARefusalItsMessage) {
  PastQuestionFixture f;
  f.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array()));
  const Result<QList<PastQuestionVideo>> empty = videos(f, {.subjectId = 4});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isEmpty());

  PastQuestionFixture refused;
  // The reply has no data key, and still the service's own message must come back, not the general
  // text that a malformed row gives.
  refused.service.on("GET", "/api/classroom/videos", {.body = R"({"status": 0, "message": "Videos are resting"})"});
  const Result<QList<PastQuestionVideo>> page = videos(refused, {.subjectId = 4});
  ASSERT_FALSE(page);
  EXPECT_EQ(page.error().message, QStringLiteral("Videos are resting"));
}

// ---- The holder's video side ----

const char* const kOneEachFilter =
    R"({"status": 1, "message": "ok", "data": {"exam_types": {"jamb": "JAMB"}, "exam_years": {"2020": 2020}, )"
    R"("subjects": {"4": "Physics"}}})";

// The real use case, counting the pages it has answered.
struct CountingVideos : GetPastQuestionsVideos {
  using GetPastQuestionsVideos::GetPastQuestionsVideos;
  QCoro::Task<Result<QList<PastQuestionVideo>>> call(PQVideoParams params) override {
    // The qualified name runs the real use case; an unqualified call would enter this override
    // again without end.
    QCoro::Task<Result<QList<PastQuestionVideo>>> task = GetPastQuestionsVideos::call(std::move(params));
    Result<QList<PastQuestionVideo>> result = co_await std::move(task);
    // Counted after the await, so it rises when a reply has been read, not when it is asked for. A
    // failed result counts too.
    ++answered;
    co_return result;
  }
  // Lets a test wait for a reply that the cubit drops, since such a reply leaves no trace in the
  // state.
  int answered = 0;
};

// The holder over the demo routes, with the video state of a one-option filter held.
struct VideoSide : PastQuestionFixture {
  PastQuestionVideoRoutes routes{service};
  // The cubit receives this same object, so the count read here is that of the cubit's own calls.
  std::shared_ptr<CountingVideos> pages = std::make_shared<CountingVideos>(pastRepository);

  VideoSide() {
    // Replaces the fixture's cubit with one whose video pages go through the counting use case.
    cubit = std::make_shared<PastQuestionsCubit>(std::make_shared<GetFilterOptions>(pastRepository),
                                                 std::make_shared<GetPastQuestions>(pastRepository),
                                                 std::make_shared<GetVideoFilters>(pastRepository), pages);
    service.on("GET", "/api/classroom/video_filter", {.body = kOneEachFilter});
    // Awaited here so that each test starts with the video state already held, as video()
    // requires.
    awaitTask(cubit->getVideoFilter());
  }
  // std::get throws std::bad_variant_access if the cubit holds another kind of state.
  const VideoPastQuestionsInitial& video() const { return std::get<VideoPastQuestionsInitial>(cubit->state()); }
  // The page's request for its `page` counter under the held choice.
  PQVideoParams pageOf(int page) const {
    const VideoPastQuestionsInitial& s = video();
    // Pages count from 1: page 1 gives offset 0, page 2 gives 22 and page 3 gives 44. An unset
    // type is sent as an empty value.
    return {.offset = (page - 1) * 22,
            .subjectId = s.subject,
            .examType = s.type.value_or(QString()),
            .examYear = s.examYear};
  }
  // Asks and waits until no page is on its way.
  void ask(int page) {
    cubit->getVideos(pageOf(page));
    // When the cubit ignores the request nothing is loading, and this returns at once.
    settle();
  }
  void settle() const {
    // qWaitFor runs the event loop, which lets replies arrive. After 20 seconds the assertion
    // fails but leaves only this function, so the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cubit->videoPages().isLoading(); }, 20000));
  }
  std::vector<std::string> targets() const {
    std::vector<std::string> found;
    // Matching the path leaves out the filter request made by the constructor.
    for (const RecordedRequest& r : service.requests())
      if (r.path == PastQuestionVideoRoutes::kPath) found.push_back(r.target);
    return found;
  }
};

// Keeps the list's order, so comparing ids also checks the order of the videos.
QList<qint64> videoIds(const QList<PastQuestionVideo>& videos) {
  QList<qint64> ids;
  for (const PastQuestionVideo& v : videos) ids << v.id;
  return ids;
}

TEST(PastQuestionVideosState, TheFilterGivesOneOptionEachAndAChoiceListsFromItsFirstPage) {
  VideoSide f;
  const VideoPastQuestionsInitial& start = f.video();
  // Each entry of the reply's map becomes an option with the shown text first and the key second:
  // "4": "Physics" gives {Physics, 4}. The number 2020 becomes text.
  EXPECT_EQ(start.filter.subjects, (QList<FilterDropDown>{{QStringLiteral("Physics"), QStringLiteral("4")}}));
  EXPECT_EQ(start.filter.examTypes, (QList<FilterDropDown>{{QStringLiteral("JAMB"), QStringLiteral("jamb")}}));
  EXPECT_EQ(start.filter.examYears, (QList<FilterDropDown>{{QStringLiteral("2020"), QStringLiteral("2020")}}));
  // True before any page is asked; otherwise the first request would be held back as if the list
  // had ended.
  EXPECT_TRUE(start.hasMore);
  EXPECT_FALSE(start.isLoading);
  EXPECT_EQ(start.subject, 0);
  EXPECT_FALSE(start.type);
  EXPECT_FALSE(start.examYear);

  f.cubit->setVideoFilter(QStringLiteral("jamb"), 2020, 4);
  EXPECT_EQ(f.video().filter, start.filter);
  // Called directly because ask() would wait until the loading state checked next is over.
  f.cubit->getVideos(f.pageOf(1));
  EXPECT_TRUE(f.video().isLoading);  // the first page is on its way
  f.settle();
  EXPECT_EQ(f.targets(), (std::vector<std::string>{"/api/classroom/videos?limit=22&offset=0&subject_id=4&exam_type="
                                                   "jamb&exam_year=2020&sort=newest"}));
  // Physics, JAMB, 2020 in the demo: video 12 alone.
  EXPECT_EQ(videoIds(f.video().videos), QList<qint64>{12});
  EXPECT_FALSE(f.video().isLoading);
  // One video is far below the limit of 22, yet only an empty page ends the list.
  EXPECT_TRUE(f.video().hasMore);
}

TEST(PastQuestionVideosState, AShortPageKeepsMoreTheNextAsksOffset22AndAnEmptyPageEndsTheList) {
  VideoSide f;
  // Mathematics of every body and year: 10 videos, on one short page.
  f.cubit->setVideoFilter(QString(), std::nullopt, 1);
  f.ask(1);
  ASSERT_EQ(f.video().videos.size(), 10);
  EXPECT_TRUE(f.video().hasMore);
  // The offset comes from the page number, not from the 10 videos held, so it is 22. The empty
  // reply ends the list and leaves those 10 in place.
  f.ask(2);
  EXPECT_EQ(f.video().videos.size(), 10);
  EXPECT_FALSE(f.video().hasMore);
  // Further scrolls, and the first page asked again, fetch nothing.
  f.ask(3);
  f.ask(1);
  EXPECT_EQ(f.targets(), (std::vector<std::string>{
                             "/api/classroom/videos?limit=22&offset=0&subject_id=1&exam_type=&exam_year=&sort=newest",
                             "/api/classroom/videos?limit=22&offset=22&subject_id=1&exam_type=&exam_year=&"
                             "sort=newest"}));

  // A new choice after the empty page lists again from its first page, without the old year.
  f.cubit->setVideoFilter(QStringLiteral("waec"), std::nullopt, 2);
  // The new choice clears the list and sets hasMore again before any request, which lets the next
  // first page through.
  EXPECT_TRUE(f.video().videos.isEmpty());
  EXPECT_TRUE(f.video().hasMore);
  f.ask(1);
  EXPECT_EQ(videoIds(f.video().videos), (QList<qint64>{23, 14, 5}));
  EXPECT_EQ(f.targets().back(),
            "/api/classroom/videos?limit=22&offset=0&subject_id=2&exam_type=waec&exam_year=&sort=newest");
}

TEST(PastQuestionVideosState, AFailedFirstPageStopsLoadingWithItsMessageAndIsAskedAgain) {
  VideoSide f;
  f.cubit->setVideoFilter(QStringLiteral("jamb"), 2020, 4);
  // The key must match the request in subject, type, year as text and offset, or the failure would
  // not meet this page.
  const std::string first = PastQuestionVideoRoutes::pageKey(4, "jamb", "2020", 0);
  f.routes.fail(first, {.body = R"({"status": 0, "message": "Videos are resting"})"});
  f.ask(1);
  EXPECT_FALSE(f.video().isLoading);
  EXPECT_TRUE(f.video().videos.isEmpty());
  // A failure, unlike an empty page, leaves hasMore true, so the same page can be asked again.
  EXPECT_TRUE(f.video().hasMore);
  EXPECT_EQ(f.video().failure, QStringLiteral("Videos are resting"));

  f.routes.heal();
  f.ask(1);
  EXPECT_EQ(videoIds(f.video().videos), QList<qint64>{12});
  // A page that succeeds must leave no old message behind.
  EXPECT_FALSE(f.video().failure);
}

TEST(PastQuestionVideosState, OneFurtherPageAtATimeAndALatePageOfAReplacedChoiceIsDropped) {
  VideoSide f;
  // Every subject: 30 videos, 22 on the first page and 8 on the next.
  f.cubit->setVideoFilter(QString(), std::nullopt, 0);
  const std::string later = PastQuestionVideoRoutes::pageKey(0, "", "", 22);
  f.ask(1);
  ASSERT_EQ(f.video().videos.size(), 22);
  // Set before the page is asked, so that its reply stays at the service until release().
  f.routes.hold(later);
  // Repeated scrolls at the end while the next page is held ask it once.
  f.cubit->getVideos(f.pageOf(2));
  // Offset 44 while offset 22 is on its way: the request is dropped, not queued for later.
  f.cubit->getVideos(f.pageOf(3));
  f.cubit->getVideos(f.pageOf(2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.routes.heldCount(later) == 1; }, 20000));
  // The first page and the held one; the two extra calls sent nothing.
  EXPECT_EQ(f.targets().size(), 2u);

  // A new choice while that page is on its way: the late reply must not land in its list.
  f.cubit->setVideoFilter(QString(), std::nullopt, 4);
  // Goes through although the older page is still unanswered, so a replaced choice does not block
  // the new one.
  f.ask(1);
  const QList<qint64> physics = videoIds(f.video().videos);
  ASSERT_EQ(physics.size(), 10);
  int published = 0;
  // Connected after the new list has settled, so only what the late reply publishes is counted.
  QObject::connect(f.cubit.get(), &StateNotifier::changed, [&] { ++published; });
  f.routes.release(later);
  // Three answers: the first page of every subject, the first page of subject 4 and the released
  // page. Without this wait the checks below could pass before the late reply arrived.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.pages->answered == 3; }, 20000));
  EXPECT_EQ(published, 0);
  EXPECT_EQ(videoIds(f.video().videos), physics);
  EXPECT_EQ(f.video().subject, 4);
  EXPECT_EQ(f.targets().size(), 3u);
}

}  // namespace past_question_videos_test
