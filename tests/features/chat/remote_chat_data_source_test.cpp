// The five chat calls against the fake service: what goes out (path, query, headers, multipart
// parts), what a reply turns into, and the texts of their failures.
#include <gtest/gtest.h>

#include <functional>

#include "chat_fixture.h"
#include "support/remote_call_case.h"

namespace remote_chat_data_source_test {

using Case = RemoteCallCase<RemoteChatDataSource>;
using Call = Case::Call;
using Session = CallSession;

// Writes each message as id/sender/text/image and joins the rows with "|", so a whole list
// compares as one string. A missing image reads "none" while an empty one leaves nothing after the
// slash: a null entry in the list gives "0/0/Start conversation /", a default text ending in a
// space and an image that is set but empty. The two texts go into one `arg` call, so a "%"
// sequence in the message is not taken for the image's placeholder.
QString describe(const QList<Message>& messages) {
  QStringList rows;
  for (const Message& m : messages)
    rows << QStringLiteral("%1/%2/%3/%4")
                .arg(m.id)
                .arg(m.senderUserId)
                .arg(m.message, m.image ? *m.image : QStringLiteral("none"));
  return rows.join(QLatin1Char('|'));
}

// Rows read id/status/message/display name/date. A missing display name becomes an empty field, so
// it looks the same as an empty one.
QString describe(const QList<Friend>& friends) {
  QStringList rows;
  for (const Friend& f : friends)
    rows << QStringLiteral("%1/%2/%3/%4/%5")
                .arg(f.id)
                .arg(f.status, f.message, f.friendUser.displayName.value_or(QString()))
                .arg(f.latestSentDate);
  return rows.join(QLatin1Char('|'));
}

// Rows read id/username/first name/last name/image. The contact whose last name and image are null
// therefore gives "3/bola/Bola//", ending in two empty fields.
QString describe(const QList<UserContact>& contacts) {
  QStringList rows;
  for (const UserContact& c : contacts)
    rows << QStringLiteral("%1/%2/%3/%4/%5").arg(c.id).arg(c.username, c.firstName, c.lastName, c.image);
  return rows.join(QLatin1Char('|'));
}

// Each builder from here on returns a Call: given the data source and the path of the case's
// picture, it makes one request and turns the result into text for comparison with the case's
// expected text. A failure is thrown out of the coroutine, not described here. The numbers are
// partner 7, limit 500 and offset 0, which the first case looks for in the path and the query.
Call messages() {
  return [](RemoteChatDataSource& r, const QString&) -> QCoro::Task<QString> {
    co_return describe(co_await r.getMessages(7, 500, 0));
  };
}
// The "&" shows that the text travels in its part unescaped.
Call send(bool withPicture) {
  return [withPicture](RemoteChatDataSource& r, const QString& picture) -> QCoro::Task<QString> {
    std::optional<QString> image;
    // The capture lives in the Call object, not in the coroutine's frame, so it is read before the
    // first co_await; reading it later would need the Call to be alive still.
    if (withPicture) image = picture;
    QString text = QStringLiteral("Hello & bye");
    const bool sent = co_await r.sendMessage(std::move(image), std::move(text), 7);
    co_return sent ? QStringLiteral("true") : QStringLiteral("false");
  };
}
// A picture past the sending limit: refused before a byte of it is read, nothing goes out.
Call sendPictureOverTheLimit() {
  return [](RemoteChatDataSource& r, const QString& picture) -> QCoro::Task<QString> {
    std::optional<QString> image = pastThePictureLimit(picture);
    QString text = QStringLiteral("Hello & bye");
    const bool sent = co_await r.sendMessage(std::move(image), std::move(text), 7);
    // Reached only if the refusal does not come, and then neither word matches the expected
    // message.
    co_return sent ? QStringLiteral("true") : QStringLiteral("false");
  };
}
// A picture that names a device: refused before the device is opened, nothing goes out.
Call sendAPictureThatIsADevice() {
  return [](RemoteChatDataSource& r, const QString& picture) -> QCoro::Task<QString> {
    // The link's name ends in `.png`, so the file name alone gives no ground for the refusal.
    const QString device = picture + QStringLiteral(".device.png");
    // ADD_FAILURE and not ASSERT, because ASSERT expands to a plain `return`, which a coroutine
    // does not allow.
    if (!QFile::link(QStringLiteral("/dev/zero"), device)) ADD_FAILURE() << "cannot link the device";
    std::optional<QString> image = device;
    QString text = QStringLiteral("Hello & bye");
    const bool sent = co_await r.sendMessage(std::move(image), std::move(text), 7);
    co_return sent ? QStringLiteral("true") : QStringLiteral("false");
  };
}
// Goes to member 9 where `send` uses 7. This call names its addressee in a `user_id` part, not
// `receiver_id`.
Call compose() {
  return [](RemoteChatDataSource& r, const QString&) -> QCoro::Task<QString> {
    QString text = QStringLiteral("Hi there");
    const bool sent = co_await r.composeMessage(std::move(text), 9);
    co_return sent ? QStringLiteral("true") : QStringLiteral("false");
  };
}
// Takes no id: the member asked about comes from the stored session, which is why several cases
// below differ only in their session.
Call contacts() {
  return [](RemoteChatDataSource& r, const QString&) -> QCoro::Task<QString> {
    co_return describe(co_await r.getContacts());
  };
}
Call friends() {
  return [](RemoteChatDataSource& r, const QString&) -> QCoro::Task<QString> {
    co_return describe(co_await r.getFriends());
  };
}

// A text one byte past the bound on a record's text.
const std::string kOversized(json::kMaxTextBytes + 1, 'x');

// Swaps the text inside an ordinary row, leaving the other fields valid, so the length alone can
// cause the row to be dropped. It relies on `friendRow` writing "message":"Hello" without spaces;
// if that changes, `find` gives npos and `replace` throws std::out_of_range.
std::string oversizedFriendRow(int id) {
  std::string row = friendRow(id);
  const std::string hello = R"("message":"Hello")";
  return row.replace(row.find(hello), hello.size(), R"("message":")" + kOversized + "\"");
}

// Each row gives a test name, the method and path, the reply, the call, the expected text and a
// check on the recorded requests, or nullptr for none; a session follows where it matters. A reply
// of nullopt stands for a port that refuses the connection. The null id is made with `replace(6,
// 1, "null")`, which counts on the row starting with {"id":0, where index 6 is the digit.
std::vector<Case> cases() {
  const std::string withNull = listReply({messageRow(5, 9, "Hi", R"("pic.png")"), "null"});
  return {
      {"MessagesWithANullEntry", "GET", "/api/members/messages/7",
       // The envelope's status is never read: HTTP 200 alone is success.
       FakeReply::json(200,
                       R"({"status":0,"message":"no","data":[)" + messageRow(5, 9, "Hi", R"("pic.png")") + ",null]}"),
       messages(), "5/9/Hi/pic.png|0/0/Start conversation /",
       [](const auto& requests) {
         // The count is asserted first, since indexing an empty list would be undefined behaviour.
         ASSERT_EQ(requests.size(), 1u);
         EXPECT_EQ(requests[0].queryValue("limit"), "500");
         EXPECT_EQ(requests[0].queryValue("offset"), "0");
         memberHeaders(requests[0]);
       }},
      {"MessagesWithoutData", "GET", "/api/members/messages/7", FakeReply::json(200, R"({"status":1})"), messages(),
       "Unexpected Error", nullptr},
      {"MessagesWithARequiredKeyMissing", "GET", "/api/members/messages/7",
       FakeReply::json(200, R"({"data":[{"id":1,"sender_user_id":2,"receiver_user_id":3,"message":"x"}]})"), messages(),
       "Unexpected Error", nullptr},
      {"MessagesNotFoundWithoutMessage", "GET", "/api/members/messages/7", FakeReply::json(404, R"({"status":0})"),
       messages(), "Not found", nullptr},
      {"MessagesFailedWithTheServicesMessage", "GET", "/api/members/messages/7",
       FakeReply::json(500, R"({"message":"Server down"})"), messages(), "Server down", nullptr},
      {"MessagesNotJson", "GET", "/api/members/messages/7", FakeReply::text(200, "<html>"), messages(),
       "Unexpected Error", nullptr},
      {"SendWithoutPicture", "POST", "/api/members/messages", FakeReply::json(200, R"({"status":1})"), send(false),
       "true",
       [](const auto& requests) {
         ASSERT_EQ(requests.size(), 1u);
         // A part is keyed as name|file name, so a plain field ends in "|". The vectors compare in
         // order and in full, so an extra image part, even an empty one, would fail the case.
         EXPECT_EQ(partsOf(requests[0]), (std::vector<std::pair<std::string, std::string>>{
                                             {"receiver_id|", "7"}, {"message|", "Hello & bye"}}));
         memberHeaders(requests[0]);
       }},
      {"SendWithPicture", "POST", "/api/members/messages", FakeReply::json(200, R"({"status":1})"), send(true), "true",
       [](const auto& requests) {
         ASSERT_EQ(requests.size(), 1u);
         // The image part comes last and carries the file's own name, without its directory,
         // together with its bytes unchanged.
         EXPECT_EQ(partsOf(requests[0]),
                   (std::vector<std::pair<std::string, std::string>>{
                       {"receiver_id|", "7"}, {"message|", "Hello & bye"}, {"image|photo.png", kCallPicture}}));
       }},
      {"SendWithAPictureOverTheLimit", "POST", "/api/members/messages", FakeReply::json(200, R"({"status":1})"),
       sendPictureOverTheLimit(), kPictureTooLarge, [](const auto& requests) { EXPECT_TRUE(requests.empty()); }},
      {"SendWithAPictureThatIsADevice", "POST", "/api/members/messages", FakeReply::json(200, R"({"status":1})"),
       sendAPictureThatIsADevice(), kNotAPicture, [](const auto& requests) { EXPECT_TRUE(requests.empty()); }},
      {"SendRefused", "POST", "/api/members/messages", FakeReply::json(403, R"({"message":"You are blocked"})"),
       send(false), "You are blocked", nullptr},
      // A send refused in an HTTP 200 reply is no send either.
      {"SendRefusedInAnOkReply", "POST", "/api/members/messages",
       FakeReply::json(200, R"({"status":0,"message":"Messaging is paused"})"), send(true), "Messaging is paused",
       nullptr},
      {"ComposeRefusedInAnOkReply", "POST", "/api/members/v2/compose",
       FakeReply::json(200, R"({"status":0,"message":"Messaging is paused"})"), compose(), "Messaging is paused",
       nullptr},
      {"Compose", "POST", "/api/members/v2/compose", FakeReply::json(200, R"({"status":1})"), compose(), "true",
       [](const auto& requests) {
         ASSERT_EQ(requests.size(), 1u);
         EXPECT_EQ(partsOf(requests[0]),
                   (std::vector<std::pair<std::string, std::string>>{{"user_id|", "9"}, {"message|", "Hi there"}}));
         memberHeaders(requests[0]);
       }},
      {"ContactsForTheStoredMember", "GET", "/api/members/v2/get_contact_list",
       FakeReply::json(200, R"({"data":[{"id":3,"username":"bola","last_name":null,"first_name":"Bola",)"
                            R"("display_name":null,"image":null}]})"),
       contacts(), "3/bola/Bola//",
       [](const auto& requests) {
         ASSERT_EQ(requests.size(), 1u);
         // Nothing in the call passes 70; it is the stored member's id. The two cases that follow
         // have no such id and must end before a request goes out.
         EXPECT_EQ(requests[0].queryValue("user_id"), "70");
         // Both headers: the token lets the service check that the caller is that member.
         memberHeaders(requests[0]);
       }},
      {"ContactsWithoutAStoredMemberSendNothing", "GET", "/api/members/v2/get_contact_list",
       FakeReply::json(200, R"({"data":[]})"), contacts(), "Unexpected Error",
       [](const auto& requests) { EXPECT_TRUE(requests.empty()); }, Session::guest},
      {"ContactsForAStoredUserWithoutIdSendNothing", "GET", "/api/members/v2/get_contact_list",
       FakeReply::json(200, R"({"data":[]})"), contacts(), "Unexpected Error",
       [](const auto& requests) { EXPECT_TRUE(requests.empty()); }, Session::memberWithoutId},
      {"FriendWithIdNull", "GET", "/api/members/friends",
       FakeReply::json(200, listReply({friendRow(4), friendRow(0).replace(6, 1, "null")})), friends(),
       "4/read/Hello/m4/1700000000|0/read/Hello/m0/1700000000", [](const auto& r) { memberHeaders(r.at(0)); }},
      {"FriendWithStatusNullFailsTheList", "GET", "/api/members/friends",
       FakeReply::json(200, listReply({friendRow(4), friendRow(5, "null")})), friends(), "Unexpected Error ", nullptr,
       Session::signedIn, true},
      // A member's oversized message costs only its own row, never the whole hub or conversation.
      {"FriendWithAnOversizedMessageIsLeftOut", "GET", "/api/members/friends",
       FakeReply::json(200, listReply({friendRow(4), oversizedFriendRow(5), friendRow(6)})), friends(),
       "4/read/Hello/m4/1700000000|6/read/Hello/m6/1700000000", nullptr},
      {"MessageOversizedIsLeftOut", "GET", "/api/members/messages/7",
       FakeReply::json(200, listReply({messageRow(5, 9, "Hi"), messageRow(6, 9, kOversized), messageRow(8, 70, "Yo")})),
       messages(), "5/9/Hi/none|8/70/Yo/none", nullptr},
      {"WithoutATokenTheWordNull", "GET", "/api/members/friends", FakeReply::json(200, listReply({})), friends(), "",
       [](const auto& r) { memberHeaders(r.at(0), "null"); }, Session::guest},
      {"RefusedPort", "GET", "/api/members/friends", std::nullopt, friends(), "No internet connection", nullptr},
      {"RefusedPortWhileSending", "POST", "/api/members/messages", std::nullopt, send(true), "No internet connection",
       nullptr},
  };
}

// One test is made for each entry of `cases()`, so a failing case does not keep the others from
// running.
class ChatCalls : public ::testing::TestWithParam<Case> {};

TEST_P(ChatCalls, SendAndReadAsTheServiceExpects) {
  const Case& c = GetParam();
  // The fixture is new for each case. A guest case stores nothing at all, which is how it comes to
  // have neither a member nor a token.
  ChatFixture f;
  if (c.session == Session::signedIn) f.storeSignedIn();
  if (c.session == Session::memberWithoutId) {
    // Both keys are erased so that neither can supply the id. The token is stored all the same, so
    // the missing id is the only difference from a signed-in member.
    Json user = Json::parse(kServiceUser);
    user.erase("id");
    user.erase("user_id");
    std::optional<QString> token = QStringLiteral("tok-ada-123");
    UserModel withoutId = UserModel::fromJson(user);
    awaitTask(f.session->storeUserData(std::move(withoutId), std::move(token)));
  }
  // Comes after the session is stored, because the calls take their member and token from it.
  runRemoteCallCase(c, f, *f.remote);
}

// The case's name becomes the end of the test's name, as in
// `Chat/ChatCalls.SendAndReadAsTheServiceExpects/SendWithPicture`. GoogleTest requires these names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chat, ChatCalls, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// Separates a null from a missing key: a null id or count reads as 0, while a row without its
// status throws.
TEST(ChatRecords, FollowerRowsAndCountsReadTheirNulls) {
  const Json row = Json::parse(R"({"id":null,"sender_user_id":4,"target_user_id":70,"status":1,"sender_user":)" +
                               member(4, "bola") + R"(,"target_user":)" + member(70, "ada") + "}");
  const FFriendModel relation = FFriendModel::fromJson(row);
  EXPECT_EQ(relation.id, 0);
  EXPECT_EQ(relation.senderUserId, 4);
  EXPECT_EQ(relation.targetUser.username, QStringLiteral("ada"));
  // Works on a copy, so `row` stays as it was parsed.
  Json withoutStatus = row;
  withoutStatus.erase("status");
  EXPECT_THROW(FFriendModel::fromJson(withoutStatus), JsonError);
  EXPECT_EQ(FriendStat::fromJson(Json::parse(R"({"follower_count":null,"following_count":3})")), (FriendStat{0, 3}));
}

TEST(ChatRecords, AddressesOfTheMembersArea) {
  // The override lasts as long as this object, so it has to stay a named local for the whole test.
  // Only addresses are built here and nothing is sent, so no server need listen on the port.
  ServiceAddress::Override host(QStringLiteral("http://127.0.0.1:1"));
  EXPECT_EQ(MemberChatAccount::getMessages(7).toString(), "http://127.0.0.1:1/api/members/messages/7");
  // The contact list carries the member's id in the query, whereas the other addresses here put
  // theirs in the path.
  EXPECT_EQ(MemberChatAccount::getContacts(70).toString(),
            "http://127.0.0.1:1/api/members/v2/get_contact_list?user_id=70");
  EXPECT_EQ(MemberChatAccount::getActivities(70, "answers").toString(),
            "http://127.0.0.1:1/api/members/v2/activities/70/answers");
  EXPECT_EQ(MemberChatAccount::getActivityState(70).toString(), "http://127.0.0.1:1/api/members/v2/activity-stats/70");
}

}  // namespace remote_chat_data_source_test
