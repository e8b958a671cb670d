/*
 * Checks how the service's records are read from JSON and written back. A table gives each record
 * a complete valid object and a rule per key; one test then spoils a single key at a time, by
 * removing it, setting it to null or giving it another type, and compares whether reading fails
 * with what the rule says. The remaining tests fix what the table cannot express: default values,
 * totals, time handling, the key order of written objects, equality and errors inside nested
 * objects.
 */
#include <gtest/gtest.h>

#include <concepts>
#include <functional>

#include "core/common/model/ads_model.h"
#include "core/common/model/app_data_model.h"
#include "core/common/model/app_version.h"
#include "core/common/model/block_status.h"
#include "core/common/model/blog_notification_modal.h"
#include "core/common/model/comments_notifications.h"
#include "core/common/model/event_details.h"
#include "core/common/model/friend_request.h"
#include "core/common/model/friend_stat.h"
#include "core/common/model/notification_count_model.h"
#include "core/common/model/page_model.h"
#include "core/common/model/question_details_model.h"
#include "core/common/model/user_notification_sub.h"

namespace service_records_test {

using namespace comments_notifications;

// How a key is read: it must be there, or absent and null are both accepted.
enum class Rule { Required, Optional };

// One key of a record: its place (a JSON pointer) and a present value of another type.
struct KeyRule {
  // A path from the top of the record, so nested keys can be named as well: "/blog/id" is the id
  // inside the blog object.
  const char* pointer;
  Rule rule;
  // Has to be refused for optional keys as well, since being optional covers only absent and null.
  Json mistyped;
};

// A record reader with a complete valid object and the rule of each of its keys.
struct RecordRules {
  const char* record;
  // Signals refusal by throwing JsonError; the record it builds is of no interest here.
  std::function<void(const Json&)> read;
  // Has to contain every key listed below, because each case is made by changing this one object.
  Json valid;
  std::vector<KeyRule> keys;
};

// Wraps T::fromJson in one common signature so that records of unrelated types can share a table.
// The parsed value is dropped, since only success or failure counts.
template <class T>
std::function<void(const Json&)> reader() {
  return [](const Json& json) { (void)T::fromJson(json); };
}

// Fills in every key, optional ones included, so that removing one changes nothing else. The
// comment, the notification entry and the page below are built up from this object in turn.
Json commentableJson() {
  return Json::parse(R"({"id":7788,"title":"Speed","slug":"speed","description":"d","subject_id":4,"filename":"f.pdf",
    "preview_filename":"p.png","image":"i.png","status":"active","last_comment_at":1733011100,"created_at":1700000000,
    "created_by":1,"updated_at":1733011100,"updated_by":2,"question":"What is speed?","cat_id":3,"cat_item_id":5,
    "views":321,"review_status":"approved","achieved_comments_at":1733000000})");
}

Json commentJson() {
  Json json = Json::parse(R"({"id":9001,"commentable_type":"question","commentable_id":7788,"comment":"B is exact.",
    "user_id":57,"parent_id":0,"quote_id":12,"is_flagged":0,"notification_sent":1,"review_status":"approved",
    "reward_amount":0,"ranking":3,"created_at":1733011100})");
  // Embeds the complete object, which lets a rule such as "/commentable/created_at" reach into it.
  json["commentable"] = commentableJson();
  return json;
}

Json commentDataJson() {
  Json json =
      Json::parse(R"({"id":501,"user_id":42,"comment_id":9001,"parent_comment_id":77,"created_at":1733011200})");
  json["comment"] = commentJson();
  return json;
}

// A page with a single entry. With the nesting below it, "/data/0/comment/commentable/id" leads
// from the page through entry 0 and its comment down to the commented item.
Json commentResponseJson() {
  Json json = Json::parse(R"({"current_page":1,"total":1})");
  json["data"] = Json::array({commentDataJson()});
  return json;
}

// The constants from here on are the wrong-typed values of the table. Text is used against
// numbers, booleans and objects.
const Json kText = "text";
const Json kFloat = 1.0;  // integers refuse 1.0
// Used against text and booleans: a key such as "sms_sub" must be true or false, and 1 is not
// taken for true.
const Json kNumber = 1;
// Used where an object or a text is expected. The page's "data" key is itself a list, so its rule
// uses an empty object instead.
const Json kList = Json::array();

// Required and optional also apply to nested objects as a whole: "video" must be present although
// each key listed inside it may be missing. When a record gains a key, its valid object and its
// rule list have to grow together, as a rule for a key missing from the object stops the test. A
// key without a rule is not checked at all.
std::vector<RecordRules> recordRules() {
  return {
      {"UserNotificationSub",
       reader<UserNotificationSub>(),
       Json::parse(R"({"sms_sub":true,"email_sub":false,"sms_sub_end_date":1767139200,"sms_sub_enabled":true})"),
       {{"/sms_sub", Rule::Required, kNumber},
        {"/email_sub", Rule::Required, kText},
        {"/sms_sub_end_date", Rule::Optional, kFloat},
        {"/sms_sub_enabled", Rule::Required, kNumber}}},
      {"NotificationCountModel",
       reader<NotificationCountModel>(),
       Json::parse(R"({"comment_notification_count":2,"inbox_notification_count":3,"friend_notification_count":4})"),
       {{"/comment_notification_count", Rule::Optional, kText},
        {"/inbox_notification_count", Rule::Optional, kFloat},
        {"/friend_notification_count", Rule::Optional, kText}}},
      {"BlogNotificationModal",
       reader<BlogNotificationModal>(),
       Json::parse(R"({"id":88,"blog_id":12,"message":"Ada replied","message_type":"reply","sender_name":"Ada",
         "email_subject":"New reply","status":1,"created_by":57,"created_at":1733011200,
         "blog":{"id":12,"title":"JAMB guide","comments_count":34,"achieved_comments_at":null}})"),
       {{"/id", Rule::Required, kText},
        {"/blog_id", Rule::Required, kFloat},
        {"/message", Rule::Required, kNumber},
        {"/message_type", Rule::Required, kNumber},
        {"/sender_name", Rule::Required, kNumber},
        {"/email_subject", Rule::Required, kNumber},
        {"/status", Rule::Required, kText},
        {"/created_by", Rule::Required, kFloat},
        {"/created_at", Rule::Required, kText},
        {"/blog", Rule::Required, kList},
        {"/blog/id", Rule::Required, kText},
        {"/blog/title", Rule::Required, kNumber},
        {"/blog/comments_count", Rule::Required, kFloat},
        {"/blog/achieved_comments_at", Rule::Optional, kText}}},
      {"Commentable",
       reader<Commentable>(),
       commentableJson(),
       {{"/id", Rule::Required, kText},
        {"/title", Rule::Optional, kNumber},
        {"/slug", Rule::Optional, kNumber},
        {"/description", Rule::Optional, kNumber},
        {"/subject_id", Rule::Optional, kFloat},
        {"/filename", Rule::Optional, kNumber},
        {"/preview_filename", Rule::Optional, kNumber},
        {"/image", Rule::Optional, kNumber},
        {"/status", Rule::Optional, kNumber},
        {"/last_comment_at", Rule::Optional, kText},
        {"/created_at", Rule::Required, kText},
        {"/created_by", Rule::Optional, kText},
        {"/updated_at", Rule::Optional, kFloat},
        {"/updated_by", Rule::Optional, kText},
        {"/question", Rule::Optional, kNumber},
        {"/cat_id", Rule::Optional, kText},
        {"/cat_item_id", Rule::Optional, kText},
        {"/views", Rule::Optional, kFloat},
        {"/review_status", Rule::Optional, kNumber},
        {"/achieved_comments_at", Rule::Optional, kText}}},
      {"Comment",
       reader<Comment>(),
       commentJson(),
       {{"/id", Rule::Required, kText},
        {"/commentable_type", Rule::Required, kNumber},
        {"/commentable_id", Rule::Required, kFloat},
        {"/comment", Rule::Required, kNumber},
        {"/user_id", Rule::Required, kText},
        {"/parent_id", Rule::Required, kText},
        {"/quote_id", Rule::Optional, kText},
        {"/is_flagged", Rule::Required, kText},
        {"/notification_sent", Rule::Required, kFloat},
        {"/review_status", Rule::Required, kNumber},
        {"/reward_amount", Rule::Required, kText},
        {"/ranking", Rule::Required, kText},
        {"/created_at", Rule::Required, kText},
        {"/commentable", Rule::Required, kList},
        {"/commentable/created_at", Rule::Required, kText}}},
      {"CommentData",
       reader<CommentData>(),
       commentDataJson(),
       {{"/id", Rule::Required, kText},
        {"/user_id", Rule::Required, kText},
        {"/comment_id", Rule::Required, kFloat},
        {"/parent_comment_id", Rule::Optional, kText},
        {"/created_at", Rule::Required, kText},
        {"/comment", Rule::Required, kList}}},
      {"CommentResponse",
       reader<CommentResponse>(),
       commentResponseJson(),
       {{"/current_page", Rule::Required, kText},
        {"/data", Rule::Required, Json::object()},
        {"/total", Rule::Required, kFloat},
        // One bad entry fails the whole page.
        {"/data/0/comment/parent_id", Rule::Required, kText},
        {"/data/0/comment/commentable/id", Rule::Required, kText}}},
      {"FriendRequest",
       reader<FriendRequest>(),
       Json::parse(R"({"id":301,"sender_user_id":57,"target_user_id":42,"status":0,"updated_at":1733011200,
         "sender_user":{"id":57,"first_name":"Ada"}})"),
       {{"/id", Rule::Required, kText},
        {"/sender_user_id", Rule::Required, kText},
        {"/target_user_id", Rule::Required, kFloat},
        {"/status", Rule::Required, kText},
        {"/updated_at", Rule::Required, kText},
        {"/sender_user", Rule::Required, kText}}},
      {"PageModel",
       reader<PageModel>(),
       Json::parse(R"({"id":3,"title":"About","slug":"about-us","body":"<p>x</p>"})"),
       {{"/id", Rule::Optional, kText},
        {"/title", Rule::Optional, kNumber},
        {"/slug", Rule::Optional, kNumber},
        {"/body", Rule::Optional, kList}}},
      {"QuestionDetailsModel",
       reader<QuestionDetailsModel>(),
       Json::parse(R"({"comment_count":12,"video":{"url":"https://v.example/q1","video_code":"q1","start_time":45}})"),
       {{"/comment_count", Rule::Optional, kFloat},
        {"/video", Rule::Required, kText},
        {"/video/url", Rule::Optional, kNumber},
        {"/video/video_code", Rule::Optional, kNumber},
        {"/video/start_time", Rule::Optional, kText}}},
      {"EventDetails",
       reader<EventDetails>(),
       Json::parse(R"({"comment_count":7,"html":"<h1>x</h1>"})"),
       {{"/comment_count", Rule::Optional, kText}, {"/html", Rule::Optional, kNumber}}},
      {"AdsModel",
       reader<AdsModel>(),
       Json::parse(
           R"({"id":1,"title":"UTME","slug":"utme","filename":"ads/utme.png","link":"https://k.example/utme"})"),
       {{"/id", Rule::Optional, kFloat},
        {"/title", Rule::Optional, kNumber},
        {"/slug", Rule::Optional, kNumber},
        {"/filename", Rule::Optional, kNumber},
        {"/link", Rule::Optional, kNumber}}},
      {"AppVersion",
       reader<AppVersion>(),
       Json::parse(R"({"android":"5.1.0","ios":"5.1.0","windows":"5.1.0"})"),
       {{"/android", Rule::Required, kNumber},
        {"/ios", Rule::Required, kNumber},
        {"/windows", Rule::Required, kFloat}}},
      {"FriendStat",
       reader<FriendStat>(),
       Json::parse(R"({"follower_count":18,"following_count":25})"),
       {{"/follower_count", Rule::Optional, kText}, {"/following_count", Rule::Optional, kFloat}}},
      {"BlockStatus",
       reader<BlockStatus>(),
       Json::parse(R"({"is_blocked":true,"blocked_by":42})"),
       {{"/is_blocked", Rule::Optional, kNumber}, {"/blocked_by", Rule::Optional, kText}}},
      {"AppDataModel",
       reader<AppDataModel>(),
       Json::parse(R"({"id":6,"value":"help@k.example","field_type":"email"})"),
       {{"/id", Rule::Required, kFloat},
        {"/value", Rule::Optional, kNumber},
        {"/field_type", Rule::Optional, kNumber}}},
  };
}

// Turns a refusal into false. Only JsonError is caught, so a reader that throws anything else
// makes the test fail even where a refusal was expected.
bool reads(const RecordRules& record, const Json& json) {
  try {
    record.read(json);
    return true;
  } catch (const JsonError&) {
    return false;
  }
}

// Takes the object by value, so the record's valid copy stays intact for the next case. The parent
// is looked up and the last part erased from it: for "/blog/id" that is "id" in the blog object,
// and for "/id" it is the document itself. The last part has to be an object key, not a list
// index.
Json without(Json json, const Json::json_pointer& pointer) {
  json[pointer.parent_pointer()].erase(pointer.back());
  return json;
}

// Also changes a copy. Passing nullptr as the value sets the key to JSON null, which keeps the key
// in place, unlike removing it.
Json with(Json json, const Json::json_pointer& pointer, const Json& value) {
  json[pointer] = value;
  return json;
}

TEST(ServiceRecords, EveryKeyFollowsItsReadingRule) {
  for (const RecordRules& record : recordRules()) {
    SCOPED_TRACE(record.record);
    // Has to succeed before a single key is spoiled; otherwise a later refusal could come from the
    // starting object and would say nothing about that key.
    ASSERT_TRUE(reads(record, record.valid));
    for (const KeyRule& key : record.keys) {
      SCOPED_TRACE(key.pointer);
      const Json::json_pointer pointer(key.pointer);
      // Looks for the key, not for a value, so one that is null in the valid object, like the
      // blog's "achieved_comments_at", passes. Without this check a misspelt pointer could pass as
      // an optional key.
      ASSERT_TRUE(record.valid.contains(pointer)) << "the valid object lacks the key";
      // The one flag gives the expected result for both cases below, because missing and null must
      // have the same effect: accepted for an optional key, refused for a required one.
      const bool optional = key.rule == Rule::Optional;
      EXPECT_EQ(reads(record, without(record.valid, pointer)), optional) << "missing";
      EXPECT_EQ(reads(record, with(record.valid, pointer, nullptr)), optional) << "null";
      // Expected to fail whatever the rule is. An optional count given as text is an error and
      // does not fall back to 0.
      EXPECT_FALSE(reads(record, with(record.valid, pointer, key.mistyped))) << "mistyped " << key.mistyped.dump();
    }
    // Matters most for records whose keys are all optional: a list lacks the keys too, but it must
    // not pass as an empty record.
    EXPECT_FALSE(reads(record, Json::array())) << "not an object";
  }
}

TEST(ServiceRecords, AbsentKeysTakeTheirDefaults) {
  const Json empty = Json::object();
  // Mixes the two forms, null for id and title and absent for slug and body; both end in the same
  // defaults.
  const PageModel page = PageModel::fromJson(Json::parse(R"({"id":null,"title":null})"));
  EXPECT_EQ(page.id, 0);
  EXPECT_TRUE(page.title.isEmpty() && page.slug.isEmpty() && page.body.isEmpty());
  // Compares the whole record with a default-constructed one, so a field added later is covered as
  // well.
  EXPECT_EQ(AdsModel::fromJson(empty), AdsModel{});
  EXPECT_EQ(FriendStat::fromJson(empty), (FriendStat{0, 0}));
  EXPECT_EQ(BlockStatus::fromJson(empty), (BlockStatus{false, 0}));
  EXPECT_EQ(EventDetails::fromJson(empty).commentCount, 0);
  // The video object has to be there even when it is empty, so this record cannot be read from the
  // plain empty object used above.
  EXPECT_EQ(QuestionDetailsModel::fromJson(Json::parse(R"({"video":{}})")), (QuestionDetailsModel{0, {}, 0}));
  // The id is required, which leaves only the two texts to take defaults, one from null and one
  // from an absent key.
  const AppDataModel entry = AppDataModel::fromJson(Json::parse(R"({"id":6,"value":null})"));
  EXPECT_EQ(entry.id, 6);
  EXPECT_TRUE(entry.value.isEmpty() && entry.fieldType.isEmpty());
  // A missing end date stays an empty optional and does not become 0, so "no date" and "time 0"
  // remain distinct.
  EXPECT_FALSE(
      UserNotificationSub::fromJson(Json::parse(R"({"sms_sub":true,"email_sub":true,"sms_sub_enabled":false})"))
          .smsSubEndDate.has_value());
  // Only the id and created_at are needed here. The other keys stay empty optionals, so callers
  // can tell an item without a view count from one with 0 views.
  const Commentable sparse = Commentable::fromJson(Json::parse(R"({"id":1,"created_at":5})"));
  EXPECT_FALSE(sparse.title.has_value());
  EXPECT_FALSE(sparse.views.has_value());
}

TEST(ServiceRecords, NotificationCountTotals) {
  const NotificationCountModel none = NotificationCountModel::fromJson(Json::object());
  EXPECT_EQ(none.total(), 0);
  // The cast selects the base class comparison, checking that the inherited counts are zero as
  // well as their total.
  EXPECT_EQ(static_cast<const NotificationCount&>(none), NotificationCount{});

  const NotificationCountModel some = NotificationCountModel::fromJson(
      Json::parse(R"({"comment_notification_count":2,"inbox_notification_count":3,"friend_notification_count":4})"));
  EXPECT_EQ(some.commentCount, 2);
  EXPECT_EQ(some.inboxCount, 3);
  EXPECT_EQ(some.friendCount, 4);
  EXPECT_EQ(some.total(), 9);
  // The total is the same through a base reference, so code that knows only NotificationCount gets
  // 2 + 3 + 4 = 9 too.
  EXPECT_EQ(static_cast<const NotificationCount&>(some).total(), 9);
}

TEST(ServiceRecords, BlogNotificationTimesAreSecondsInLocalTime) {
  Json json = Json::parse(R"({"id":88,"blog_id":12,"message":"m","message_type":"reply","sender_name":"Ada",
    "email_subject":"s","status":1,"created_by":57,"created_at":0,"blog":{"id":12,"title":"t","comments_count":3}})");
  const BlogNotificationModal epoch = BlogNotificationModal::fromJson(json);
  // The stored time is marked as local, so a page can format it directly. The next line compares
  // it in UTC, which keeps the result the same in whichever time zone the test runs.
  EXPECT_EQ(epoch.createdAt.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(epoch.createdAt.toUTC(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
  // The sample has no "achieved_comments_at", so the expected blog leaves that field at its
  // default.
  EXPECT_EQ(epoch.blog, (MBlog{12, "t", 3}));

  json["created_at"] = 1733011200;
  EXPECT_EQ(BlogNotificationModal::fromJson(json).createdAt.toSecsSinceEpoch(), 1733011200);

  // QDateTime counts in milliseconds in 64 bits, and this many seconds times 1000 does not fit.
  // The reader has to refuse the value with JsonError and not return a wrapped or invalid date.
  json["created_at"] = std::numeric_limits<qint64>::max();
  EXPECT_THROW((void)BlogNotificationModal::fromJson(json), JsonError);
}

TEST(ServiceRecords, WritersKeepTheirKeyOrderAndReadBack) {
  const AdsModel ad{7, "UTME", "utme", "ads/utme.png", "groups"};
  // Compared as text because the order of the keys counts: link comes before filename and slug
  // comes last, which is not the order in which the fields are initialised above. Equality of
  // parsed records would not notice a change of order.
  EXPECT_EQ(ad.toJson().dump(), R"({"id":7,"title":"UTME","link":"groups","filename":"ads/utme.png","slug":"utme"})");
  EXPECT_EQ(AdsModel::fromJson(ad.toJson()), ad);

  // Has no end date. The writer puts the key out as null and does not leave it out, and reading
  // that null gives the empty optional again.
  const UserNotificationSub sub{true, false, std::nullopt, true};
  EXPECT_EQ(sub.toJson().dump(),
            R"({"sms_sub":true,"email_sub":false,"sms_sub_end_date":null,"sms_sub_enabled":true})");
  EXPECT_EQ(UserNotificationSub::fromJson(sub.toJson()), sub);
  // The empty subscription has an end date of 0, not a missing one, so it differs from a record
  // read without that key.
  EXPECT_EQ(UserNotificationSub::empty(), (UserNotificationSub{false, false, 0, false}));

  const AppVersion version{"5.2.0", "5.1.9", "5.1.0"};
  // toMap gives the JSON object, whose key order is fixed here, while toJson gives finished text.
  // For the text, the opening brace and a successful read back are enough.
  EXPECT_EQ(version.toMap().dump(), R"({"android":"5.2.0","ios":"5.1.9","windows":"5.1.0"})");
  EXPECT_TRUE(version.toJson().startsWith('{'));
  EXPECT_EQ(AppVersion::fromJson(Json::parse(version.toJson().toStdString())), version);

  AppDataModel entry;
  entry.id = 6;
  entry.value = "help@k.example";
  entry.fieldType = "email";
  EXPECT_EQ(entry.toJson().dump(), R"({"id":6,"value":"help@k.example","field_type":"email"})");
  EXPECT_EQ(AppDataModel::fromJson(entry.toJson()), entry);
}

TEST(ServiceRecords, CommentNotificationsCompareByValue) {
  // The two sides come from separate parses, so they can be equal only by their contents.
  EXPECT_EQ(Commentable::fromJson(commentableJson()), Commentable::fromJson(commentableJson()));
  Json other = commentableJson();
  // Changes the views from 321 to 322 and nothing else; one differing optional field is enough to
  // make the records unequal.
  other["views"] = 322;
  EXPECT_NE(Commentable::fromJson(commentableJson()), Commentable::fromJson(other));

  const CommentResponse page = CommentResponse::fromJson(commentResponseJson());
  EXPECT_EQ(page, CommentResponse::fromJson(commentResponseJson()));
  // Stops the test if the page is empty, since the lines below index entry 0 directly.
  ASSERT_EQ(page.data.size(), 1);
  // These optional ids are compared with plain values, which also shows that they are present; an
  // empty optional would not be equal to 77 or 12.
  EXPECT_EQ(page.data[0].parentCommentId, 77);
  EXPECT_EQ(page.data[0].comment.quoteId, 12);
  EXPECT_EQ(page.data[0].comment.commentable.question, "What is speed?");

  // Pages are the same only when they are the same object.
  static_assert(!std::equality_comparable<PageModel>);
}

TEST(ServiceRecords, FriendRequestKeepsTheSenderObject) {
  // The sender carries only an id and a first name, so the remaining fields of the member record
  // must be able to do without a value.
  const FriendRequest request = FriendRequest::fromJson(Json::parse(
      R"({"id":301,"sender_user_id":57,"target_user_id":42,"status":0,"updated_at":1,"sender_user":{"id":57,)"
      R"("first_name":"Ada"}})"));
  EXPECT_EQ(request.id, 301);
  EXPECT_EQ(request.sender.firstName, "Ada");
  EXPECT_EQ(request.sender.userId, 57);  // "id" stands in for a missing "user_id"
}

TEST(ServiceRecords, FriendRequestFailsOnASenderOfTheWrongShape) {
  // A number as first name, a text as id and a list as username: each has a wrong type in one
  // field while the rest of the sender is readable.
  for (const char* sender : {R"({"id":57,"first_name":5})", R"({"id":"57"})", R"({"id":57,"username":[]})"}) {
    SCOPED_TRACE(sender);
    // The sender is inserted as raw JSON text into a request whose other keys are all valid, so a
    // failure can only come from the sender.
    const Json json = Json::parse(
        std::string(R"({"id":301,"sender_user_id":57,"target_user_id":42,"status":0,"updated_at":1,"sender_user":)") +
        sender + "}");
    // An error inside the sender fails the whole request; it does not give a request with an
    // incomplete sender.
    EXPECT_THROW(FriendRequest::fromJson(json), JsonError);
  }
}

}  // namespace service_records_test
