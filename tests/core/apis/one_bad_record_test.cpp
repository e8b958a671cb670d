// One record the program cannot take (a text past json::kMaxTextBytes) among good ones, in every
// list the service sends: the record is left out and the rest of the list still shows.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "features/events/data/datasources/remote_event_datasource.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "quick_api_fixture.h"

namespace one_bad_record_test {

using Call = std::function<QCoro::Task<QString>(QuickApi&)>;

// Serves each list three records, the middle one spoiled, and expects the ids of the other two.
// Whatever differs between lists sits in a ListCase as functions and a JSON pointer, so a single
// test can build, spoil, wrap and serve records without knowing their shape. The call reads the
// list through a data source or QuickApi and reduces it to joined ids, which lets lists of
// different types be compared as one string. A further list needs only another entry in cases().
struct ListCase {
  const char* name;
  std::string path;
  std::function<Json(qint64 id)> record;
  std::string oversizedText;                // the JSON pointer of the text made too long
  std::function<Json(Json records)> reply;  // the reply around the list
  Call call;                                // the ids read, joined with ","
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase. Without it, failures would print the parameter as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

// Works for any range whose items have a numeric id. The order is kept, so a reordered list fails
// as well, and an empty list gives an empty string.
template <class List>
QString idsOf(const List& list) {
  QStringList ids;
  for (const auto& item : list) ids << QString::number(item.id);
  return ids.join(QLatin1Char(','));
}

Json envelope(Json data) { return Json{{"status", 1}, {"data", std::move(data)}}; }

// Only the outer id varies between records. The nested comment keeps its own id 9001, so a reader
// that took the wrong id would show up in the result.
Json commentNotification(qint64 id) {
  Json json = Json::parse(R"({"user_id":42,"comment_id":9001,"parent_comment_id":77,"created_at":1733011200})");
  json["id"] = id;
  // The oversized text goes into this nested object, at /comment/comment, so a fault one level
  // down must drop the whole notification.
  json["comment"] = Json::parse(R"({"id":9001,"commentable_type":"question","commentable_id":7788,"comment":"Exact.",
    "user_id":57,"parent_id":0,"quote_id":12,"is_flagged":0,"notification_sent":1,"review_status":"approved",
    "reward_amount":0,"ranking":3,"created_at":1733011100,"commentable":{"id":7788,"title":"Speed","slug":"speed",
    "description":"d","subject_id":4,"filename":"f.pdf","preview_filename":"p.png","image":"i.png",
    "status":"active","last_comment_at":1733011100,"created_at":1700000000,"created_by":1,"updated_at":1733011100,
    "updated_by":2,"question":"What is speed?","cat_id":3,"cat_item_id":5,"views":321,"review_status":"approved",
    "achieved_comments_at":1733000000}})");
  return json;
}

std::vector<ListCase> cases() {
  return {
      {"Events", "/api/events",
       [](qint64 id) {
         return Json{{"id", id}, {"title", "Open day"}, {"slug", "open-day"}, {"event_date", "2026-05-01"}};
       },
       "/title",
       [](Json records) {
         return envelope(Json{{"events", std::move(records)}});
       },
       [](QuickApi&) -> QCoro::Task<QString> {
         // The data source is a local of the coroutine, so it lives in the coroutine's frame until
         // the awaited read has finished.
         RemoteEventDatasourceImpl events;
         co_return idsOf(co_await events.getEvents(20, 0));
       }},
      {"News", "/api/blog/v2",
       [](qint64 id) {
         return Json{{"id", id}, {"title", "JAMB guide"}, {"published_at", 1733011200}};
       },
       "/title",
       [](Json records) {
         // The caption is a record of its own beside the list. Its id 1 cannot blur the result,
         // since the call reads only posts.
         return envelope(Json{{"posts", std::move(records)},
                              {"latest_news_caption", Json{{"id", 1}, {"title", "Latest"}, {"published_at", 1}}}});
       },
       [](QuickApi&) -> QCoro::Task<QString> {
         RemoteNewsDatasourceImpl news;
         co_return idsOf((co_await news.getPosts(std::nullopt, std::nullopt, 20, 0)).posts);
       }},
      {"CommentNotifications", "/api/comments/v2/notifications", commentNotification, "/comment/comment",
       [](Json records) {
         // total still counts the record that will be left out.
         return envelope(Json{{"current_page", 1}, {"data", std::move(records)}, {"total", 3}});
       },
       [](QuickApi& api) -> QCoro::Task<QString> { co_return idsOf((co_await api.getCommentsNotifications()).data); }},
      {"FriendRequests", "/api/members/friend-requests",
       [](qint64 id) {
         return Json{{"id", id},    {"sender_user_id", 57}, {"target_user_id", 42},
                     {"status", 0}, {"updated_at", 1},      {"sender_user", Json{{"first_name", "Ada"}}}};
       },
       "/sender_user/first_name",
       [](Json records) {
         return envelope(Json{{"data", std::move(records)}});
       },
       [](QuickApi& api) -> QCoro::Task<QString> { co_return idsOf(co_await api.getFriendRequestsNotifications()); }},
      {"BlogNotifications", "/api/blog/v2/notifications",
       [](qint64 id) {
         Json json = Json::parse(R"({"blog_id":12,"message":"Ada replied","message_type":"reply","sender_name":"Ada",
           "email_subject":"New reply","status":1,"created_by":57,"created_at":1733011200,
           "blog":{"id":12,"title":"JAMB guide","comments_count":34,"achieved_comments_at":null}})");
         // The id is set after parsing, so the three records are otherwise identical.
         json["id"] = id;
         return json;
       },
       "/message",
       [](Json records) {
         return envelope(Json{{"notifications", std::move(records)}});
       },
       [](QuickApi& api) -> QCoro::Task<QString> { co_return idsOf(co_await api.getNotifications()); }},
  };
}

class OneBadRecord : public ::testing::TestWithParam<ListCase> {};

TEST_P(OneBadRecord, IsLeftOutAndTheRestShows) {
  const ListCase& c = GetParam();
  QuickApiFixture fixture;
  TokenHook token(QStringLiteral("tok-123"));
  Json bad = c.record(2);
  // One byte past the limit is the smallest text that must be refused. The pointer overwrites the
  // valid text the record already had, leaving everything else intact.
  bad[Json::json_pointer(c.oversizedText)] = std::string(json::kMaxTextBytes + 1, 'x');
  // The spoiled record stands between good ones: a reader that stopped at it would give "1", and
  // one that refused the whole list would give no ids.
  const Json records = Json::array({c.record(1), std::move(bad), c.record(3)});
  fixture.service.on("GET", c.path, FakeReply::json(200, c.reply(records).dump()));
  // Must be a named variable, because the calls take it by reference and use it while their
  // coroutine runs.
  QuickApi api = fixture.api();

  const Outcome outcome = outcomeOf(c.call(api));
  EXPECT_EQ(outcome.value, QStringLiteral("1,3")) << outcome.failure.toStdString();
  // Dropping a record must not lead to a second fetch.
  EXPECT_EQ(fixture.service.requestCount(), 1u);
}

// The name becomes part of the test's name, as in
// Lists/OneBadRecord.IsLeftOutAndTheRestShows/News, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Lists, OneBadRecord, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace one_bad_record_test
