// The three lesson-video reads over real HTTP against the demo lessons: the addresses and
// headers, the reading rules of the replies and the failure texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error/server_exception.h"
#include "video_fixture.h"

namespace video_data_test {

using Json = nlohmann::ordered_json;

// Runs the three video reads against the fake service and checks the address asked, the value read
// and the text of a failure. outcome() awaits a read and turns it into either a value or a failure
// text, so that a test can compare both in the same way. envelope() and detailsWith() build the
// replies, the latter from demo details with one change. The failure cases form a table: each
// prepares the service, names the read to run and gives the text it must end in.
std::string envelope(const Json& data) { return Json{{"status", 1}, {"message", "ok"}, {"data", data}}.dump(); }

// The demo details of lesson `id` with a change, as the service would send them.
std::string detailsWith(qint64 id, const std::function<void(Json&)>& change) {
  Json data = VideoRoutes::details(id);
  // The change works on the bare details, before they are wrapped, so it reaches d["video"]
  // directly.
  change(data);
  return envelope(data);
}

// The value a read gives, or the text it failed with.
template <class T>
struct Outcome {
  // Optional, so that a failed read differs from one that gave an empty list.
  std::optional<T> value;
  QString failure;
};

// Only a ServerException becomes a failure text; another exception passes through and fails the
// test.
template <class T>
Outcome<T> outcome(QCoro::Task<T> task) {
  Outcome<T> result;
  try {
    result.value = awaitTask(std::move(task));
  } catch (const ServerException& error) {
    // The code is 400 for each failure, even where the service answered 403 or 404; only the
    // message tells them apart.
    EXPECT_EQ(error.statusCode, 400);
    result.failure = error.message;
  }
  return result;
}

TEST(VideoData, AListPageAsksTheDoubledAmpersandAddressWithoutHeaders) {
  VideoFixture f;
  GetVideos getVideos(f.repository);
  // The limit of 5 does not reach the address, which asks for 22 regardless.
  const Result<QList<Video>> page = awaitTask(getVideos.call(VideoParams{5, 44, 7, QStringLiteral("v")}));
  ASSERT_TRUE(page.has_value());
  ASSERT_EQ(f.targets(),
            std::vector<std::string>{"/api/classroom/topics/videos/?limit=22&&offset=44&&sort=v&&subject_id=7"});
  const RecordedRequest asked = f.service.requests().back();
  EXPECT_FALSE(asked.header("Authorization"));

  // The demo list: every lesson of the four subjects, 22 to a page, newest first.
  const auto first = outcome(f.remote->getVideos(22, 0, QStringLiteral("newest"), 0));
  ASSERT_TRUE(first.value);
  ASSERT_EQ(first.value->size(), 22);
  EXPECT_EQ(first.value->front(), (Video{1, "Solving Quadratic Equations with the Formula", "mathematics.png", 1}));
  const auto last = outcome(f.remote->getVideos(22, 44, QStringLiteral("newest"), 0));
  ASSERT_TRUE(last.value);
  // Offset 44 leaves the last 6 of the 50 demo lessons.
  EXPECT_EQ(last.value->size(), 6);
}

TEST(VideoData, SubjectsKeepTheReplysOrderBehindTheirDecimalIds) {
  VideoFixture f;
  // The keys are text and out of numeric order; ordered_json keeps 5 ahead of 4 in the body sent,
  // which is what the order check relies on.
  f.service.on("GET", VideoRoutes::kSubjectsPath,
               FakeReply::json(200, envelope(Json{{"subjects", {{"5", "Biology"}, {"4", "Physics"}}}})));
  const auto subjects = outcome(f.remote->getData());
  ASSERT_TRUE(subjects.value) << subjects.failure.toStdString();
  EXPECT_EQ(*subjects.value, (QList<VideoData>{{5, "Biology"}, {4, "Physics"}}));
}

TEST(VideoData, DetailsCarryTheTokenAndReadTheLessonWithItsTopics) {
  VideoFixture f;
  // The token has to be stored before the read, since the Authorization header below is built from
  // it.
  awaitTask(f.session->setToken(QStringLiteral("tok-1")));
  const auto details = outcome(f.remote->getVideo(QStringLiteral("1")));
  ASSERT_TRUE(details.value) << details.failure.toStdString();
  EXPECT_EQ(details.value->id, 1);
  EXPECT_EQ(details.value->filename, "lesson-1.mp4");
  EXPECT_EQ(details.value->commentCount, 3);
  ASSERT_EQ(details.value->topics.size(), 1);
  EXPECT_EQ(details.value->topics.front().id, 14);
  // Longer than the 1500 characters to which the note excerpt is cut, so this lesson's note is one
  // that really gets shortened.
  EXPECT_GT(details.value->topics.front().content.value_or("").size(), 1500);
  const RecordedRequest asked = f.service.requests().back();
  EXPECT_EQ(asked.header("Authorization"), std::optional<std::string>("Bearer tok-1"));
  EXPECT_EQ(asked.header("Accept"), std::optional<std::string>("application/json"));

  // The id is one path segment, however it is written.
  (void)outcome(f.remote->getVideo(QStringLiteral("1/2?x")));
  // Written raw, the slash would add a path segment and the question mark would start a query.
  EXPECT_EQ(f.service.requests().back().target, "/api/classroom/v2/topics/video/1%2F2%3Fx");
}

struct FailureCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(VideoFixture&)> serve;
  // Which read: "list", "subjects" or "details".
  const char* read;
  // The failure text; empty for a read that succeeds.
  const char* failure;
  // The text only starts so (the parser's own description follows).
  bool prefixOnly = false;
};

class VideoDataFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(VideoDataFailures, EndInTheReadsOwnText) {
  const FailureCase& c = GetParam();
  VideoFixture f;
  c.serve(f);
  QString failure;
  // A std::string, so that the comparisons below look at the text and not at the address of a
  // literal. A name that matches none of the three runs no read and leaves the failure empty.
  const std::string read = c.read;
  if (read == "list") failure = outcome(f.remote->getVideos(22, 0, QStringLiteral("newest"), 0)).failure;
  if (read == "subjects") failure = outcome(f.remote->getData()).failure;
  if (read == "details") {
    auto details = outcome(f.remote->getVideo(QStringLiteral("2")));
    failure = details.failure;
    // An empty expected text means success, which an empty failure alone would not prove; the
    // value has to be there too.
    if (!c.failure[0]) {
      ASSERT_TRUE(details.value);
      EXPECT_EQ(details.value->title, QString());
    }
  }
  if (c.prefixOnly) {
    EXPECT_TRUE(failure.startsWith(QString::fromUtf8(c.failure))) << failure.toStdString();
    // Strictly longer than the prefix: the parser's description must really follow it.
    EXPECT_GT(failure.size(), QString::fromUtf8(c.failure).size());
  } else {
    EXPECT_EQ(failure, QString::fromUtf8(c.failure));
  }
}

// The refusal stands in the body: HTTP says 200, and status 0 makes the read fail with this
// message.
const std::string kRefusal = Json{{"status", 0}, {"message", "Videos are resting"}, {"data", nullptr}}.dump();

// Cases set through service.on() replace the reply on one path, and those set through
// routes.fail() fail one key of the demo routes; serviceDown() leaves nobody to answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoDataFailures,
    ::testing::Values(
        FailureCase{
            "ListRefused",
            [](VideoFixture& f) { f.service.on("GET", VideoRoutes::kListPath, FakeReply::json(200, kRefusal)); },
            "list", "Videos are resting"},
        FailureCase{"ListRowWithoutImage",
                    [](VideoFixture& f) {
                      // One row without an image fails the whole list; the row is not skipped.
                      f.service.on("GET", VideoRoutes::kListPath,
                                   FakeReply::json(
                                       200, envelope(Json::array({{{"id", 1}, {"title", "A"}, {"subject_id", 1}}}))));
                    },
                    "list", "An unexpected error occurred"},
        FailureCase{"ListOffline", [](VideoFixture& f) { f.serviceDown(); }, "list", "No internet connection"},
        FailureCase{
            "SubjectsRefused",
            [](VideoFixture& f) { f.service.on("GET", VideoRoutes::kSubjectsPath, FakeReply::json(200, kRefusal)); },
            "subjects", "Videos are resting"},
        FailureCase{"SubjectKeyNotDecimal",
                    [](VideoFixture& f) {
                      // "4a" starts with a digit but is not a whole decimal number. The valid "4"
                      // before it does not save the read.
                      f.service.on(
                          "GET", VideoRoutes::kSubjectsPath,
                          FakeReply::json(200, envelope(Json{{"subjects", {{"4", "Physics"}, {"4a", "Biology"}}}})));
                    },
                    "subjects", "An unexpected error occurred"},
        FailureCase{"DetailsWithoutIsYoutube",
                    [](VideoFixture& f) {
                      f.service.on("GET", VideoRoutes::kDetailsPrefix + "2",
                                   FakeReply::json(200, detailsWith(2, [](Json& d) { d.erase("is_youtube"); })));
                    },
                    "details", "An unexpected error occurred ", true},
        FailureCase{"DetailsWithNullSubject",
                    [](VideoFixture& f) {
                      // A null subject fails the read, while the null title in the next case is
                      // accepted and reads as empty text.
                      f.service.on(
                          "GET", VideoRoutes::kDetailsPrefix + "2",
                          FakeReply::json(200, detailsWith(2, [](Json& d) { d["video"]["subject_id"] = nullptr; })));
                    },
                    "details", "An unexpected error occurred ", true},
        FailureCase{"DetailsWithNullTitle",
                    [](VideoFixture& f) {
                      f.service.on(
                          "GET", VideoRoutes::kDetailsPrefix + "2",
                          FakeReply::json(200, detailsWith(2, [](Json& d) { d["video"]["title"] = nullptr; })));
                    },
                    "details", ""},
        FailureCase{"DetailsStatusWithMessage",
                    [](VideoFixture& f) {
                      // The message in the body wins over a text derived from the status; the 404
                      // case below has no message and falls back to "Not found".
                      f.routes.fail(VideoRoutes::videoKey("2"),
                                    FakeReply::json(403, R"({"message":"Subscribe first"})"));
                    },
                    "details", "Subscribe first"},
        FailureCase{"DetailsStatusWithoutMessage",
                    [](VideoFixture& f) { f.routes.fail(VideoRoutes::videoKey("2"), FakeReply::json(404, "{}")); },
                    "details", "Not found"},
        FailureCase{"DetailsOffline", [](VideoFixture& f) { f.serviceDown(); }, "details", "No internet connection"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace video_data_test
