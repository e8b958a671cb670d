// Every shared-client operation against the fake service: what goes out (method, path, query,
// form, token) and what a reply turns into.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <functional>

#include "quick_api_fixture.h"

namespace quick_api_operations_test {

using Call = std::function<QCoro::Task<QString>(QuickApi&)>;

// Rows are filled by position, so an earlier field that a row does not need is written as `{}`.
// `reportQuestion`, for example, passes `{}` for the failure and the query to reach the form.
struct OperationRow {
  const char* name;
  std::string method;
  std::string path;
  FakeReply reply;
  // Builds its own arguments, runs one operation and turns the result into text, so that
  // operations with different result types can be compared in the same way.
  Call call;
  // True if the request must carry the token and the JSON `Accept` header. False demands more than
  // a missing header: the token source must not be read at all.
  bool member;
  std::optional<QString> value;  // the result as text on success
  QString failure;               // else the failure text (always with status 400)
  // Compared in every row, so leaving it empty states that the request has no query.
  std::vector<std::pair<std::string, std::string>> query = {};
  // Left empty, the body is not checked at all; it does not state that the body is empty.
  std::string form = {};
  bool tokenGiven = false;  // the caller hands the token over; the token source is not asked
};

QString yes(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The plain success envelope, for operations whose result is just true.
const char* kOk = R"({"status":1,"message":"ok"})";

// The table serves two tests: once against the fake service, and once with no service to reach,
// where the expected values are ignored. The last rows read a count out of a text body:
// `{"count":4500,"version":8}` gives 4500, the first run of digits, and "503 Service Unavailable"
// gives a failure although it has digits, because the HTTP code is not 200.
std::vector<OperationRow> operationRows() {
  return {
      {"getNotificationSub", "GET", "/api/members/v2/notification-subscription",
       FakeReply::json(
           200,
           R"({"status":1,"data":{"sms_sub":true,"email_sub":false,"sms_sub_end_date":null,"sms_sub_enabled":true}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // Writing the model back as JSON checks all four fields at once, including that a null
         // end date stays null.
         const UserNotificationSub sub = co_await api.getNotificationSub();
         co_return QString::fromStdString(sub.toJson().dump());
       },
       true, R"({"sms_sub":true,"email_sub":false,"sms_sub_end_date":null,"sms_sub_enabled":true})"},
      {"getNotificationSubRefused", "GET", "/api/members/v2/notification-subscription",
       FakeReply::json(200, R"({"status":0,"message":"Please log in"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // HTTP 200 with `"status":0` is a refusal, and the service's own message becomes the
         // failure text.
         co_await api.getNotificationSub();
         co_return QString();
       },
       true, std::nullopt, "Please log in"},
      {"getPage", "GET", "/api/pages/about-us",
       FakeReply::json(200, R"({"status":1,"data":{"id":3,"title":"About us","slug":"about-us","body":"<p>Hi</p>"}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The slug becomes the last segment of the path, not a query field.
         QString slug = "about-us";
         const PageModel page = co_await api.getPage(std::move(slug));
         co_return page.title + "|" + page.body;
       },
       false, "About us|<p>Hi</p>"},
      {"deleteMessage", "DELETE", "/api/members/messages/5", FakeReply::json(200, kOk),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.deleteMessage(5)); }, true, "true"},
      {"deleteMessageRefused", "DELETE", "/api/members/messages/5", FakeReply::json(403, R"({"message":"Not yours"})"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.deleteMessage(5)); }, true, std::nullopt,
       "Not yours"},
      {"deleteMessageRefusedWithoutMessage", "DELETE", "/api/members/messages/5", FakeReply::json(403, "{}"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.deleteMessage(5)); }, true, std::nullopt,
       "Unexpected Error"},
      {"getQuestionDetails",
       "GET",
       "/api/classroom/question_data",
       FakeReply::json(200, R"({"status":1,"data":{"comment_count":12,"video":{"video_code":"q1","start_time":45}}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The id 77 travels in the query. The result is flat: the count comes from the top of
         // `data`, the code and start time from the nested `video`.
         const auto details = co_await api.getQuestionDetails(77);
         co_return details
             ? QStringLiteral("%1 %2 %3").arg(details->commentCount).arg(details->videoCode).arg(details->startTime)
             : QStringLiteral("absent");
       },
       false,
       "12 q1 45",
       {},
       {{"question_id", "77"}}},
      {"getQuestionDetailsWithoutVideoIsAbsent",
       "GET",
       "/api/classroom/question_data",
       FakeReply::json(200, R"({"status":1,"data":{"comment_count":12}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The reply has a count of 12, but without `video` the whole result is absent; no
         // half-filled details are returned.
         const auto details = co_await api.getQuestionDetails(77);
         co_return details ? QStringLiteral("present") : QStringLiteral("absent");
       },
       false,
       "absent",
       {},
       {{"question_id", "77"}}},
      {"getQuestionDetailsRefusedIsAbsent",
       "GET",
       "/api/classroom/question_data",
       FakeReply::json(200, R"({"status":0,"message":"No such question"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // A refusal also ends as absent here, where most operations would fail with the message.
         // The caller can't tell it from a question without a video.
         const auto details = co_await api.getQuestionDetails(77);
         co_return details ? QStringLiteral("present") : QStringLiteral("absent");
       },
       false,
       "absent",
       {},
       {{"question_id", "77"}}},
      {"reportQuestion",
       "POST",
       "/api/classroom/report/9",
       FakeReply::json(200, R"({"status":1,"msg":"Thanks"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The text has a space and an ampersand on purpose. They must leave as `%20` and `%26`; a
         // raw `&` would cut the description short and start a new form field. Of the two numbers,
         // 9 goes into the path and 4 into `subject_id`.
         QString description = "Key is C & not B";
         co_return yes(co_await api.reportQuestion(std::move(description), 9, 4));
       },
       true,
       "true",
       {},
       {},
       "description=Key%20is%20C%20%26%20not%20B&subject_id=4"},
      {"reportQuestionRefusedUnderMsg", "POST", "/api/classroom/report/9",
       FakeReply::json(422, R"({"msg":"Already reported"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The reason stands under `msg` instead of `message`, and this operation has to find it
         // there.
         QString description = "x";
         co_return yes(co_await api.reportQuestion(std::move(description), 9, 4));
       },
       true, std::nullopt, "Already reported"},
      {"getBlockedStatus",
       "GET",
       "/api/members/v2/is-blocked",
       FakeReply::json(200, R"({"status":1,"data":{"is_blocked":true,"blocked_by":42}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // Two different people: 57 is the one asked about and goes out in the query, 42 is the
         // one who blocked and comes from the reply.
         const BlockStatus status = co_await api.getBlockedStatus(57);
         co_return QStringLiteral("%1 %2").arg(yes(status.isBlocked)).arg(status.blockedBy);
       },
       true,
       "true 42",
       {},
       {{"user_id", "57"}}},
      {"logoutReadsNoReply",
       "POST",
       "/api/members/v2/logout",
       FakeReply::text(500, "<html>down</html>"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // Logging out succeeds whatever the service answers, here a 500 with a page that is not
         // JSON. The token is the same text the token source would give, so the header can't show
         // where it came from; only the count of reads, 0, does.
         QString token = QStringLiteral("tok-123");
         co_return yes(co_await api.logout(std::move(token)));
       },
       true,
       "true",
       {},
       {},
       {},
       true},
      {"logoutAfterRefusal",
       "POST",
       "/api/members/v2/logout",
       FakeReply::json(401, R"({"status":0,"message":"x"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // A refusal in proper JSON is ignored just as the unreadable page is.
         QString token = QStringLiteral("tok-123");
         co_return yes(co_await api.logout(std::move(token)));
       },
       true,
       "true",
       {},
       {},
       {},
       true},
      {"deleteGroup", "DELETE", "/api/groups/member/groups/3", FakeReply::json(200, kOk),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.deleteGroup(3)); }, true, "true"},
      {"deleteOrder", "DELETE", "/api/orders/4", FakeReply::json(500, R"({"message":"Order is paid"})"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.deleteOrder(4)); }, true, std::nullopt,
       "Order is paid"},
      {"removeNotification", "DELETE", "/api/comments/v2/notifications/8", FakeReply::json(200, kOk),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.removeNotification(8)); }, true, "true"},
      {"removeNotificationEnvelopeFirst", "DELETE", "/api/comments/v2/notifications/8",
       FakeReply::json(404, R"({"status":0,"message":"Already removed"})"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.removeNotification(8)); }, true,
       std::nullopt, "Already removed"},
      {"removeNotificationHttpError", "DELETE", "/api/comments/v2/notifications/8", FakeReply::json(404, "{}"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.removeNotification(8)); }, true,
       std::nullopt, "Not found"},
      {"getNotificationCount", "GET", "/api/notification_count",
       FakeReply::json(200, R"({"status":1,"data":{"comment_notification_count":2,"inbox_notification_count":3,)"
                            R"("friend_notification_count":4}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The total adds the three counts: 2 + 3 + 4 = 9.
         const NotificationCountModel count = co_await api.getNotificationCount();
         co_return QString::number(count.total());
       },
       true, "9"},
      {"getNotificationCountMistypedIsCatchAllWithDescription", "GET", "/api/notification_count",
       FakeReply::json(200, R"({"status":1,"data":{"inbox_notification_count":"3"}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The text "3" is not converted to a number. The failure names the mistyped field, and
         // the two counts that are missing altogether are not what it complains about.
         co_await api.getNotificationCount();
         co_return QString();
       },
       true, std::nullopt, "Unexpected Error 'inbox_notification_count': expected integer, found text"},
      {"getCommentsNotifications", "GET", "/api/comments/v2/notifications",
       FakeReply::json(200, R"({"status":1,"data":{"current_page":2,"data":[],"total":0}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The envelope's `data` is a page object which has its own `data` list. The expected
         // "2/0/0" is page 2, no entries, total 0, so an empty page is a valid result.
         const comments_notifications::CommentResponse page = co_await api.getCommentsNotifications();
         co_return QStringLiteral("%1/%2/%3").arg(page.currentPage).arg(page.data.size()).arg(page.total);
       },
       true, "2/0/0"},
      {"getCommentsNotificationsHtmlPage", "GET", "/api/comments/v2/notifications",
       FakeReply::text(502, "<html>Bad gateway</html>"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // A body that is not JSON gives the general text alone, with no detail from the parser
         // and no mention of the 502.
         co_await api.getCommentsNotifications();
         co_return QString();
       },
       true, std::nullopt, "Unexpected Error"},
      {"getFriendRequestsNotifications", "GET", "/api/members/friend-requests",
       FakeReply::json(
           200,
           R"({"status":1,"data":{"data":[{"id":301,"sender_user_id":57,"target_user_id":42,"status":0,"updated_at":1,)"
           R"("sender_user":{"first_name":"Ada"}}]}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // `value(0)` gives a default request if the list is empty, so a wrong count shows up as a
         // failed comparison and not as an access outside the list.
         const QList<FriendRequest> requests = co_await api.getFriendRequestsNotifications();
         co_return QStringLiteral("%1 %2 %3")
             .arg(requests.size())
             .arg(requests.value(0).id)
             .arg(requests.value(0).sender.firstName);
       },
       true, "1 301 Ada"},
      {"getFriendRequestsNotificationsWithAMistypedSender", "GET", "/api/members/friend-requests",
       FakeReply::json(
           200,
           R"({"status":1,"data":{"data":[{"id":301,"sender_user_id":57,"target_user_id":42,"status":0,"updated_at":1,)"
           R"("sender_user":{"first_name":57}}]}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // One sender with a number for a first name fails the whole list; the entry is not
         // skipped.
         co_await api.getFriendRequestsNotifications();
         co_return QString();
       },
       true, std::nullopt, "Unexpected Error 'first_name': expected text, found integer"},
      {"acceptFriendsRequestWithStatusZero", "POST", "/api/members/accept-request/301",
       FakeReply::json(200, R"({"status":0,"message":"odd but fine"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The action picks the path: "confirm" goes to `accept-request`, and "delete" goes to
         // `ignore-request`. Unlike most operations, this one takes `"status":0` as success.
         QString action = "confirm";
         co_return yes(co_await api.acceptRejectFriendsRequest(std::move(action), 301));
       },
       true, "true"},
      {"ignoreFriendsRequest", "POST", "/api/members/ignore-request/301", FakeReply::json(200, kOk),
       [](QuickApi& api) -> QCoro::Task<QString> {
         QString action = "delete";
         co_return yes(co_await api.acceptRejectFriendsRequest(std::move(action), 301));
       },
       true, "true"},
      {"acceptFriendsRequestRefusedWith400", "POST", "/api/members/accept-request/301",
       FakeReply::json(200, R"({"status":400,"message":"Request expired"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The refusal is the 400 inside the body; the HTTP code is still 200. Together with the
         // row for status 0 this fixes which body status counts as a failure here.
         QString action = "confirm";
         co_return yes(co_await api.acceptRejectFriendsRequest(std::move(action), 301));
       },
       true, std::nullopt, "Request expired"},
      {"getNotifications", "GET", "/api/blog/v2/notifications",
       FakeReply::json(200, R"({"status":1,"data":{"notifications":[]}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         const QList<BlogNotificationModal> list = co_await api.getNotifications();
         co_return QString::number(list.size());
       },
       false, "0"},
      {"getNotificationsWithoutList", "GET", "/api/blog/v2/notifications",
       FakeReply::json(200, R"({"status":1,"data":{"notifications":{}}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // An object in place of the list is an error, not an empty result, even though it has no
         // entries.
         co_await api.getNotifications();
         co_return QString();
       },
       false, std::nullopt, "Unexpected Error 'notifications': expected list, found object"},
      {"contactUs",
       "POST",
       "/api/members/contact",
       FakeReply::json(200, R"({"status":1,"msg":"Thanks"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // The form is compared as one string, so the order of its fields counts. `name` goes out
         // as `full_name`, and `source=desktop` is added by the operation itself, not by the
         // caller.
         QString email = "ada@k.example", name = "Ada Obi", message = "Hello there", subject = "Help";
         co_return yes(
             co_await api.contactUs(std::move(email), std::move(name), std::move(message), std::move(subject)));
       },
       false,
       "true",
       {},
       {},
       "full_name=Ada%20Obi&subject=Help&email=ada%40k.example&message=Hello%20there&source=desktop"},
      {"contactUsRefusedUnderMsg", "POST", "/api/members/contact", FakeReply::json(422, R"({"msg":"Bad e-mail"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         QString email = "a", name = "b", message = "c", subject = "d";
         co_return yes(
             co_await api.contactUs(std::move(email), std::move(name), std::move(message), std::move(subject)));
       },
       false, std::nullopt, "Bad e-mail"},
      {"contactUsOtherwiseInvalidToken", "POST", "/api/members/contact", FakeReply::json(422, R"({"message":"x"})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // This reply differs from the one before only in its key: `message` is not read here, and
         // without `msg` the failure is the fixed text "Invalid token".
         QString email = "a", name = "b", message = "c", subject = "d";
         co_return yes(
             co_await api.contactUs(std::move(email), std::move(name), std::move(message), std::move(subject)));
       },
       false, std::nullopt, "Invalid token"},
      {"unSubSms", "POST", "/api/members/v2/unsubscribe-sms", FakeReply::json(200, R"({"status":0})"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.unSubSms()); }, true, "true"},
      {"unSubSmsRefused", "POST", "/api/members/v2/unsubscribe-sms",
       FakeReply::json(200, R"({"status":400,"message":"Not subscribed"})"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.unSubSms()); }, true, std::nullopt,
       "Not subscribed"},
      {"subscribePhpList", "POST", "/api/members/v2/subscribe-phplist", FakeReply::json(200, kOk),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.subUnSubPhpList(true)); }, true, "true"},
      {"unsubscribePhpList", "POST", "/api/members/v2/unsubscribe-phplist",
       FakeReply::json(200, R"({"status":0,"message":"Try later"})"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return yes(co_await api.subUnSubPhpList(false)); }, true,
       std::nullopt, "Try later"},
      {"getReportSubjects", "GET", "/api/classroom/v2/reported-question-subjects",
       FakeReply::json(200,
                       R"({"status":1,"data":{"subjects":{"wrong_answer":"Wrong answer","typo":"Typing error"}}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // Each key of the reply becomes an option's value and each text its label. The order of
         // the reply has to be kept: sorted by key, "typo" would come before "wrong_answer".
         const QList<DropdownOption> options = co_await api.getReportSubjects();
         QStringList texts;
         for (const DropdownOption& option : options) texts << option.label + "=" + option.value;
         co_return texts.join(';');
       },
       false, "Wrong answer=wrong_answer;Typing error=typo"},
      {"getFriendStat", "GET", "/api/members/friends-stat",
       FakeReply::json(200, R"({"status":1,"data":{"follower_count":18,"following_count":null}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // A null count is read as 0, giving "18/0", whereas a count of the wrong type is an error
         // in the notification count rows.
         const FriendStat stat = co_await api.getFriendStat();
         co_return QStringLiteral("%1/%2").arg(stat.followerCount).arg(stat.followingCount);
       },
       true, "18/0"},
      {"getEvent", "GET", "/api/events/post_html_slug/post-utme",
       FakeReply::json(200, R"({"status":1,"data":{"comment_count":7,"html":"<h1>x</h1>"}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         QString slug = "post-utme";
         const EventDetails details = co_await api.getEvent(std::move(slug));
         co_return QString::number(details.commentCount);
       },
       false, "7"},
      {"checkUpdates", "GET", "/api/app/versions",
       FakeReply::json(200, R"({"status":1,"data":{"android":"5.2.0","ios":"5.1.9","windows":"5.1.0"}})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         const AppVersion version = co_await api.checkUpdates();
         co_return version.toJson();
       },
       false, R"({"android":"5.2.0","ios":"5.1.9","windows":"5.1.0"})"},
      {"checkUpdatesWithoutData", "GET", "/api/app/versions", FakeReply::json(200, R"({"status":1})"),
       [](QuickApi& api) -> QCoro::Task<QString> {
         // Status 1 is not enough: with no `data` there is no version to return, and the call
         // fails with the general text.
         co_await api.checkUpdates();
         co_return QString();
       },
       false, std::nullopt, "Unexpected Error"},
      {"questionsCount",
       "GET",
       "/api/classroom/new_question/count",
       FakeReply::text(200, "4500", "text/plain"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return QString::number(co_await api.questionsCount()); },
       false,
       "4500",
       {},
       {{"app_version", "8.1.0 v"}}},
      {"questionsCountFirstDigits",
       "GET",
       "/api/classroom/new_question/count",
       FakeReply::json(200, R"({"count":4500,"version":8})"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return QString::number(co_await api.questionsCount()); },
       false,
       "4500",
       {},
       {{"app_version", "8.1.0 v"}}},
      {"questionsCountWithoutDigits",
       "GET",
       "/api/classroom/new_question/count",
       FakeReply::text(200, "none yet", "text/plain"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return QString::number(co_await api.questionsCount()); },
       false,
       std::nullopt,
       "Unknown Error",
       {{"app_version", "8.1.0 v"}}},
      {"questionsCountOnlyFromA200",
       "GET",
       "/api/classroom/new_question/count",
       FakeReply::text(503, "503 Service Unavailable", "text/plain"),
       [](QuickApi& api) -> QCoro::Task<QString> { co_return QString::number(co_await api.questionsCount()); },
       false,
       std::nullopt,
       "Unknown Error",
       {{"app_version", "8.1.0 v"}}},
  };
}

// Rows print as their names in test reports.
void PrintTo(const OperationRow& row, std::ostream* out) { *out << row.name; }

// Holds no state of its own. The service, client and token source are made inside the test, so
// rows share no recorded requests or token reads.
class QuickApiOperations : public ::testing::TestWithParam<OperationRow> {};

// Runs one row in three steps: the outcome, then the request that was sent, then how the token was
// handled. The request is checked for refused rows as well, so a failure that came about before
// sending doesn't pass.
TEST_P(QuickApiOperations, SendsItsRequestAndReadsTheReply) {
  const OperationRow& row = GetParam();
  QuickApiFixture fixture;
  // The token source is shared by the whole process and cleared when this object ends, so it has
  // to stay in scope until the call is done. It is set for public rows too, to show that they
  // leave it alone.
  TokenHook token(QStringLiteral("tok-123"));
  // Only the row's own method and path get this reply, so an operation that asks elsewhere does
  // not receive it.
  fixture.service.on(row.method, row.path, row.reply);
  // A named client, because the row's coroutine takes it by reference and keeps only that
  // reference. It must outlive the task.
  QuickApi api = fixture.api();

  const Outcome outcome = outcomeOf(row.call(api));
  if (row.value) {
    EXPECT_EQ(outcome.value, row.value) << outcome.failure.toStdString();
  } else {
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_EQ(outcome.failure, row.failure);
    // The exception's code is 400 for all refusals, whatever the transport said: the rows include
    // replies with HTTP 200, 403, 422, 500 and 503.
    EXPECT_EQ(outcome.statusCode, 400);
  }

  const auto requests = fixture.service.requests();
  // Exactly one request: no repeat after a failure and no extra lookup. The assertion also guards
  // the access to the first element below.
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& request = requests.front();
  EXPECT_EQ(request.method, row.method);
  EXPECT_EQ(request.path, row.path);
  EXPECT_EQ(request.query, row.query);
  if (!row.form.empty()) {
    EXPECT_EQ(request.body, row.form);
  }
  if (row.member) {
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(request.header("Accept"), "application/json");
    // One read per call: the token is fetched afresh but not twice. It is 0 where the caller
    // handed the token over.
    EXPECT_EQ(token.reads(), row.tokenGiven ? 0 : 1);
  } else {
    EXPECT_FALSE(request.header("Authorization").has_value());
    EXPECT_EQ(token.reads(), 0);
  }
}

// Names the tests after their rows. GoogleTest demands that these names are unique and made of
// letters, digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, QuickApiOperations, ::testing::ValuesIn(operationRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the same table with nothing listening at the address. The replies and expected
// values of the rows play no part; only their calls are used.
TEST(QuickApi, WithoutANetworkEveryCallSaysSoAndQuestionDetailsAreAbsent) {
  QuickApiFixture fixture;
  ServiceAddress::Override down(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  QuickApi api = fixture.api();
  for (const OperationRow& row : operationRows()) {
    // `rfind` with position 0 tests for a prefix. It skips the three question-detail rows, which
    // give a value ("absent") where the others fail, and so would break the loop's expectations.
    // They are covered after the loop.
    if (std::string(row.name).rfind("getQuestionDetails", 0) == 0) continue;
    // The loop runs many rows in one test, so the row's name is added to any failure report.
    SCOPED_TRACE(row.name);
    // The logout rows belong here as well: logging out ignores what the service answers, but not
    // that there was no answer at all.
    const Outcome outcome = outcomeOf(row.call(api));
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_EQ(outcome.failure, "No internet connection");
  }
  EXPECT_FALSE(awaitTask(api.getQuestionDetails(77)).has_value());
}

TEST(QuickApi, SendScreenshotUploadsTheFileAsImage) {
  QuickApiFixture fixture;
  TokenHook token(QStringLiteral("tok-123"));
  // The order number has a space, which can't stand raw in a request line. It has to be escaped on
  // the way out, and is matched here in its decoded form.
  fixture.service.onSequence("POST", "/api/orders/attachment/KLV 1001",
                             {FakeReply::json(200, kOk), FakeReply::json(404, "{}")});
  const QString path = fixture.dir.filePath("receipt.png");
  // A real picture: what is sent must decode.
  QImage receipt(QSize(6, 4), QImage::Format_RGB32);
  receipt.fill(Qt::white);
  ASSERT_TRUE(receipt.save(path, "PNG"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Read back from the disk, so the comparison at the end is with the file's own bytes. A picture
  // decoded and encoded again on the way could differ.
  const std::string sentBytes = file.readAll().toStdString();
  file.close();

  // Sends one screenshot of the file at `from`, as the order page does.
  auto send = [](QuickApi api, QString from) -> QCoro::Task<QString> {
    QString order = "KLV 1001";
    co_return yes(co_await api.sendScreenshot(std::move(order), std::move(from)));
  };
  QuickApi api = fixture.api();
  EXPECT_EQ(outcomeOf(send(api, path)).value, "true");
  // The second reply is an empty object with a 404. There is no message to show, so the text comes
  // from the HTTP code.
  EXPECT_EQ(outcomeOf(send(api, path)).failure, "Not found");
  // Nothing creates this file, so the operation fails while reading it, before any request is
  // made.
  const QString gone = path + ".gone";
  EXPECT_EQ(outcomeOf(send(api, gone)).failure, "Unexpected Error");

  const auto requests = fixture.service.requests();
  ASSERT_EQ(requests.size(), 2u);  // the missing file sends nothing
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer tok-123");
  ASSERT_EQ(requests[0].parts.size(), 1u);
  // The picture is the only part of the form. It goes under the name "image" with just the last
  // piece of the path as its file name, so the local folder is not sent.
  EXPECT_EQ(requests[0].parts[0].name, "image");
  EXPECT_EQ(requests[0].parts[0].fileName, "receipt.png");
  EXPECT_EQ(requests[0].parts[0].contentType, "image/png");
  EXPECT_EQ(requests[0].parts[0].content, sentBytes);
}

// A missing token does not stop the call on this side. The request goes out and the service's
// refusal supplies the failure text.
TEST(QuickApi, WithoutATokenMemberCallsStillGoOutWithNull) {
  QuickApiFixture fixture;
  TokenHook token(std::nullopt);
  fixture.service.on("GET", "/api/members/friends-stat",
                     FakeReply::json(200, R"({"status":0,"message":"Unauthenticated."})"));
  QuickApi api = fixture.api();
  const Outcome outcome = outcomeOf([](QuickApi api) -> QCoro::Task<QString> {
    const FriendStat stat = co_await api.getFriendStat();
    co_return QString::number(stat.followerCount);
  }(api));
  EXPECT_EQ(outcome.failure, "Unauthenticated.");
  ASSERT_EQ(fixture.service.requestCount(), 1u);
  // The missing token is written as the word "null" after "Bearer", neither left empty nor dropped
  // with its header.
  EXPECT_EQ(fixture.service.requests()[0].header("Authorization"), "Bearer null");
}

// The operation has to hold on to everything it needs after its first suspension, since the client
// object is destroyed while the reply is still pending.
TEST(QuickApi, AnOperationOutlivesTheClientThatStartedIt) {
  QuickApiFixture fixture;
  FakeReply slow = FakeReply::json(200, R"({"status":1,"data":[{"id":1,"link":"groups"}]})");
  // The delay keeps the reply from arriving before the temporary client is gone; an immediate one
  // could hide a use of the dead object.
  slow.delay = std::chrono::milliseconds(50);
  fixture.service.on("GET", "/api/adverts", slow);
  // Calling starts the task and the client ends at the semicolon. The fixture, with the service
  // and the preference store, lives on.
  QCoro::Task<QList<AdsModel>> task = fixture.api().getAds();  // the client is gone at once
  const QList<AdsModel> ads = awaitTask(std::move(task));
  ASSERT_EQ(ads.size(), 1);
  // The advert in this reply has only an id and a link, so the other fields may be missing without
  // failing the fetch.
  EXPECT_EQ(ads[0].link, "groups");
}

}  // namespace quick_api_operations_test
