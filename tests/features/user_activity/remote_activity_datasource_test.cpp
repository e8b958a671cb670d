// The two activity calls against the fake service: what goes out, which kind each entry is read
// as, the rules of each reader, and the texts of their failures.
#include <gtest/gtest.h>

#include "activity_fixture.h"
#include "support/remote_call_case.h"

namespace remote_activity_datasource_test {

using Case = RemoteCallCase<RemoteActivityDatasource>;
using Call = Case::Call;

// Turns a list into one line of text, so a single comparison checks kinds, order and chosen fields
// together. The kind comes from each entry's dynamic type, not from the word asked for. An entry
// of none of these five types adds no row, and an empty list gives "".
QString describe(const ActivityList& entries) {
  QStringList rows;
  for (const ActivityItemPtr& entry : entries) {
    if (auto exam = std::dynamic_pointer_cast<const ExamActivity>(entry)) {
      // The ids are joined by commas inside brackets, so the text "[1,2]" shows as [1,2] and "[]"
      // as []. The score is dumped as JSON, which keeps a number (212.5) apart from a text (in
      // quotes).
      QStringList subjects;
      for (qint64 id : exam->subjects) subjects << QString::number(id);
      rows << QStringLiteral("exam %1 [%2] %3/%4 %5")
                  .arg(exam->id)
                  .arg(subjects.join(','))
                  .arg(exam->num_correct)
                  .arg(exam->total_questions)
                  .arg(QString::fromStdString(exam->jamb_score.dump()));
    } else if (auto comment = std::dynamic_pointer_cast<const CommentActivity>(entry)) {
      rows << QStringLiteral("comment %1 %2 on %3")
                  .arg(comment->id)
                  .arg(comment->commentable_type)
                  .arg(comment->post.id);
    } else if (auto news = std::dynamic_pointer_cast<const NewsActivity>(entry)) {
      // The quotes make an empty title visible: newsRow(3) has a null title and gives "news 3 ''
      // n.png". Title and image go in by one arg call, so a percent sign in the title is not taken
      // for a place marker.
      rows << QStringLiteral("news %1 '%2' %3").arg(news->id).arg(news->title, news->image);
    } else if (auto ad = std::dynamic_pointer_cast<const ClassifiedAd>(entry)) {
      rows << QStringLiteral("ad %1 %2 %3").arg(ad->id).arg(ad->price).arg(ad->location);
    } else if (auto question = std::dynamic_pointer_cast<const QuestionActivity>(entry)) {
      rows << QStringLiteral("question %1 %2").arg(question->id).arg(question->title);
    }
  }
  return rows.join(QLatin1Char('|'));
}

// Only the pointer is captured, and the call runs later, so `type` must be a string literal or
// something else that lives as long as the case.
Call list(const char* type = "comment") {
  return [type](RemoteActivityDatasource& r, const QString&) -> QCoro::Task<QString> {
    co_return describe(co_await r.getActivities(9, QString::fromLatin1(type)));
  };
}
// Writes the six counters in a fixed order: "2/0/0/4/0/7" is 2 news, no questions, no answers, 4
// exams, no ads and 7 news comments.
Call stat() {
  return [](RemoteActivityDatasource& r, const QString&) -> QCoro::Task<QString> {
    const ActivityStat s = co_await r.getActivityStat(9);
    co_return QStringLiteral("%1/%2/%3/%4/%5/%6")
        .arg(s.total_news)
        .arg(s.total_faq)
        .arg(s.total_faq_answer)
        .arg(s.total_exams)
        .arg(s.total_ads)
        .arg(s.total_news_comments);
  };
}

std::string listOf(const std::vector<std::string>& rows) { return listReply(rows); }

// The 9 and "comment" repeat the member id and the default word in list(); they must change
// together, or the call asks for a path without a reply. kStat is tied to stat() in the same way.
const char* kList = "/api/members/v2/activities/9/comment";
const char* kStat = "/api/members/v2/activity-stats/9";

// One row is one test: name, method, path, reply, call, expected text and an optional check of the
// recorded requests, then the session and a flag where they differ from the default. A missing
// reply (std::nullopt) stands for a refused connection. Rows that set the flag give only the start
// "Unexpected Error " as their text, without the details. Several rows fix which key wins when an
// entry has more than one: exam_id beats commentable_type and price, and commentable_type beats
// published_at.
std::vector<Case> cases() {
  // The full text for an entry without a deciding key. Its row puts a good question first, so it
  // also shows that one unreadable entry costs the whole list rather than being skipped.
  const QString unknown = QStringLiteral("Unexpected Error Exception: Unknown activity structure");
  return {
      {"EveryKindInTheServicesOrder", "GET", kList,
       // The envelope's status is never read: HTTP 200 alone is success; the type word asked for
       // does not decide the kind.
       FakeReply::json(200, R"({"status":0,"data":[)" + examRow(1) + "," + commentRow(2) + "," + newsRow(3) + "," +
                                adRow(4) + "," + questionRow(5) + "]}"),
       list(), "exam 1 [1,2] 1/2 212.5|comment 2 question on 3|news 3 '' n.png|ad 4 5000 Ibadan|question 5 Sums",
       [](const auto& requests) {
         // The fatal check comes first, because requests[0] on an empty list would be undefined
         // behaviour; it leaves this lambda when it fails.
         ASSERT_EQ(requests.size(), 1u);
         memberHeaders(requests[0]);
       }},
      {"AnEmptyList", "GET", "/api/members/v2/activities/9/blog_new_post", FakeReply::json(200, listOf({})),
       list("blog_new_post"), "", nullptr},
      {"ACommentWithAPublishedDateIsAComment", "GET", kList,
       FakeReply::json(200, listOf({commentRow(2, R"(,"published_at":1)")})), list(), "comment 2 question on 3",
       nullptr},
      {"AnExamIdMakesAnExamWhateverElse", "GET", kList,
       FakeReply::json(200, listOf({examRow(1, R"("[]")", R"(,"commentable_type":"blog","price":3)")})), list(),
       "exam 1 [] 1/2 212.5", nullptr},
      {"AKeyPresentWithNullStillDecides", "GET", kList,
       FakeReply::json(200, listOf({R"({"id":6,"published_at":null})"})), list(), "Unexpected Error ", nullptr,
       CallSession::signedIn, true},
      {"NoDecidingKeyFailsTheWholeList", "GET", kList,
       FakeReply::json(200, listOf({questionRow(5), R"({"id":7,"title":"?"})"})), list(), unknown, nullptr},
      {"SubjectsAsAListRatherThanTextFail", "GET", kList, FakeReply::json(200, listOf({examRow(1, "[1,2]")})), list(),
       "Unexpected Error ", nullptr, CallSession::signedIn, true},
      {"SubjectsTextNotAListOfIntegersFails", "GET", kList,
       FakeReply::json(200, listOf({examRow(1, R"("[1,\"x\"]")")})), list(), "Unexpected Error ", nullptr,
       CallSession::signedIn, true},
      {"AnEntryThatIsNoObjectFails", "GET", kList, FakeReply::json(200, listOf({"3"})), list(), "Unexpected Error ",
       nullptr, CallSession::signedIn, true},
      {"DataThatIsNoListFails", "GET", kList, FakeReply::json(200, R"({"data":{}})"), list(), "Unexpected Error ",
       nullptr, CallSession::signedIn, true},
      {"AnHtmlBodyFailsWhateverTheStatus", "GET", kList, FakeReply::text(500, "<html>oops</html>"), list(),
       "Unexpected Error ", nullptr, CallSession::signedIn, true},
      {"NotFoundWithTheServicesMessage", "GET", kList, FakeReply::json(404, R"({"message":"No such member"})"), list(),
       "No such member", nullptr},
      {"NotFoundWithoutMessage", "GET", kList, FakeReply::json(404, R"({"status":0})"), list(), "Not found", nullptr},
      {"RefusedPort", "GET", kList, std::nullopt, list(), "No internet connection", nullptr},
      {"CountersNullOrAbsentReadAsZero", "GET", kStat,
       FakeReply::json(200, R"({"data":{"activity_stats":{"total_news":2,"total_faq":null,"total_exams":4,)"
                            R"("total_ads":0,"total_news_comments":7}}})"),
       stat(), "2/0/0/4/0/7",
       [](const auto& requests) {
         ASSERT_EQ(requests.size(), 1u);
         memberHeaders(requests[0]);
       }},
      {"ACounterOfAnotherFormFails", "GET", kStat,
       FakeReply::json(200, R"({"data":{"activity_stats":{"total_news":"2"}}})"), stat(), "Unexpected Error ", nullptr,
       CallSession::signedIn, true},
      {"CountersWithoutTheirObjectFail", "GET", kStat, FakeReply::json(200, R"({"data":[]})"), stat(),
       "Unexpected Error ", nullptr, CallSession::signedIn, true},
      {"AGuestSendsTheWordNull", "GET", kStat, FakeReply::json(200, R"({"data":{"activity_stats":{}}})"), stat(),
       "0/0/0/0/0/0", [](const auto& requests) { memberHeaders(requests.at(0), "null"); }, CallSession::guest},
  };
}

class ActivityCalls : public ::testing::TestWithParam<Case> {};

// Every case makes its own AuthFixture, so no route or stored session carries over from one row to
// the next.
TEST_P(ActivityCalls, SendAndReadAsTheServiceExpects) {
  const Case& c = GetParam();
  AuthFixture f;
  // Must come before the call. A guest case stores nothing, and its row then expects the word
  // "null" where the token would go.
  if (c.session == CallSession::signedIn) f.storeSignedIn();
  RemoteActivityDatasourceImpl remote(f.session);
  // The cast gives the argument the interface type that Case is written for, instead of the
  // implementation's.
  runRemoteCallCase(c, f, static_cast<RemoteActivityDatasource&>(remote));
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Activity, ActivityCalls, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ActivityRecords, AQuestionWritesItsFiveKeysInOrderAndAnExamKeepsItsJambScoreAsItCame) {
  const auto question = QuestionActivity::fromJson(Json::parse(questionRow(5)));
  // Compares text, so the order of the keys counts. questionRow also carries cat_item_id, which
  // must not be written back.
  EXPECT_EQ(question.toJson(),
            R"({"id":5,"question":"What is 2+2?","image":null,"created_at":1700000400,"title":"Sums"})");
  Json exam = Json::parse(examRow(1));
  // The row's score is the number 212.5; here it becomes a text. The comparison is between JSON
  // values, so a reader that turned "212" into a number would fail.
  exam["jamb_score"] = "212";
  EXPECT_EQ(ExamActivity::fromJson(exam).jamb_score, Json("212"));
}

}  // namespace remote_activity_datasource_test
