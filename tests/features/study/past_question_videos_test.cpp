// The past-question videos' page reads against the fake service: the query the choices make and
// how a reply's rows are read or refused.
#include <gtest/gtest.h>

#include "features/study/domain/usecases/get_past_questions_videos.h"
#include "past_question_fixture.h"

namespace {

using nlohmann::ordered_json;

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

FakeReply videosReply(const ordered_json& rows) {
  return {.body = ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}}.dump()};
}

Result<QList<PastQuestionVideo>> videos(PastQuestionFixture& f, PQVideoParams params) {
  GetPastQuestionsVideos getVideos(f.pastRepository);
  return awaitTask(getVideos.call(std::move(params)));
}

TEST(PastQuestionVideosRead, AsksTheChoicesInTheServiceOrderAsQueryValues) {
  struct Row {
    const char* name;
    PQVideoParams params;
    const char* target;
  };
  const Row rows[] = {
      {"all three",
       {.limit = 5,
        .offset = 0,
        .sort = QStringLiteral("oldest"),
        .subjectId = 4,
        .examType = QStringLiteral("jamb"),
        .examYear = 2020},
       "/api/classroom/videos?limit=22&offset=0&subject_id=4&exam_type=jamb&exam_year=2020&sort=newest"},
      {"no year, a later page",
       {.offset = 22, .subjectId = 1, .examType = QStringLiteral("waec")},
       "/api/classroom/videos?limit=22&offset=22&subject_id=1&exam_type=waec&exam_year=&sort=newest"},
      {"a type that would add a key",
       {.subjectId = 1, .examType = QStringLiteral("a&sort=oldest#x"), .examYear = 2019},
       "/api/classroom/videos?limit=22&offset=0&subject_id=1&exam_type=a%26sort%3Doldest%23x&exam_year=2019&"
       "sort=newest"},
  };
  for (const Row& row : rows) {
    PastQuestionFixture f;
    f.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array({videoRow(7), videoRow(8)})));
    const Result<QList<PastQuestionVideo>> page = videos(f, row.params);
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
  f.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array({videoRow(7)})));
  const Result<QList<PastQuestionVideo>> page = videos(f, {.subjectId = 4});
  ASSERT_TRUE(page);
  const PastQuestionVideo expected{7,
                                   QStringLiteral("Video 7"),
                                   QStringLiteral("video-7"),
                                   QStringLiteral("<p>About it</p>"),
                                   QStringLiteral("code7"),
                                   QStringLiteral("videos/7.jpg"),
                                   3};
  EXPECT_EQ(page->value(0), expected);

  // Each required key, kept or only type-tested, missing or of the wrong type fails the page.
  for (const char* key : {"id", "title", "slug", "description", "video_code", "image_url", "video_url", "url",
                          "comment_count", "comment_url"}) {
    for (const bool missing : {true, false}) {
      PastQuestionFixture bad;
      ordered_json row = videoRow(7);
      if (missing) {
        row.erase(key);
      } else {
        row[key] = ordered_json::array();
      }
      bad.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array({videoRow(6), row})));
      const Result<QList<PastQuestionVideo>> refused = videos(bad, {.subjectId = 4});
      ASSERT_FALSE(refused) << key << (missing ? " missing" : " mistyped");
      EXPECT_EQ(refused.error().message, QStringLiteral("An unexpected error occurred")) << key;
    }
  }
}

TEST(PastQuestionVideosRead, AnEmptyPageIsAnEmptyListAndARefusalItsMessage) {
  PastQuestionFixture f;
  f.service.on("GET", "/api/classroom/videos", videosReply(ordered_json::array()));
  const Result<QList<PastQuestionVideo>> empty = videos(f, {.subjectId = 4});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isEmpty());

  PastQuestionFixture refused;
  refused.service.on("GET", "/api/classroom/videos", {.body = R"({"status": 0, "message": "Videos are resting"})"});
  const Result<QList<PastQuestionVideo>> page = videos(refused, {.subjectId = 4});
  ASSERT_FALSE(page);
  EXPECT_EQ(page.error().message, QStringLiteral("Videos are resting"));
}

}  // namespace
