// The thirteen authentication calls against the fake service: what goes out (path, token,
// body, multipart order), what a reply turns into, and the error family of each call.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QUrlQuery>
#include <functional>

#include "auth_fixture.h"

namespace auth_remote_data_source_test {

using Call = std::function<QCoro::Task<QString>(AuthRemoteDataSource&, const QString& picture)>;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Squeezes a user into one comparable line, such as Ada|70|tok-ada-123 for the demo user. A
// missing user id shows as -1, so it cannot pass for a real one.
QString describe(const UserModel& user) {
  return user.firstName + "|" + QString::number(user.userId.value_or(-1)) + "|" + user.token;
}

// Turns the calls that answer with a bool into text, so that every call fits the one Call
// signature.
QString yes(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Every field is set, so that a dropped one shows. The phone has a leading 0 to lose, and the
// institution id is 0 to show that a zero is still sent there. Passing no picture must leave the
// image part out.
SetPersonalProfileParams fullProfile(std::optional<QString> picture) {
  SetPersonalProfileParams p;
  p.aboutMe = "About me";
  p.dob = "2000-01-01";
  p.phone = "08012345678";
  p.phoneExt = "234";
  p.gender = "female";
  p.relationshipStatus = "single";
  p.relationshipInterestId = 4;
  p.interest = "Science";
  p.hobbies = "Chess";
  p.username = "ada";
  p.firstName = "Ada";
  p.lastName = "Obi";
  p.email = "ada@example.com";
  p.institutionId = 0;
  p.dept = "Physics";
  p.schoolingStatusId = 2;
  p.enableZrv = true;
  p.image = std::move(picture);
  return p;
}

// Each call by name, with fixed arguments.
Call callOf(const std::string& name) {
  // The lambdas are coroutines that take the picture path by reference, so the caller has to keep
  // that path alive until the task has finished; run() does so by awaiting within the same
  // expression.
  if (name == "loginUpWithUsernamePassword")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      // The & and the blank would break a form body that is not percent-encoded: without it, the
      // password would end at "p" and a stray field would follow.
      QString user = "ada", password = "p&ss word";
      LoginModel login = co_await r.loginUpWithUsernamePassword(std::move(user), std::move(password));
      // The suffix tells whether the reply's customisation object was read, which the user alone
      // would not show.
      co_return describe(login.user) + (login.customSettings ? "|custom" : "|none");
    };
  if (name == "signUpWithEmail")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString first = "Ada", last = "Obi", email = "ada@example.com", password = "pw";
      co_return describe(
          co_await r.signUpWithEmail(std::move(first), std::move(last), std::move(email), std::move(password)));
    };
  if (name == "setUsername")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString username = "ada";
      co_return describe(co_await r.setUsername(std::move(username)));
    };
  if (name == "setPersonalProfile")
    return [](AuthRemoteDataSource& r, const QString& picture) -> QCoro::Task<QString> {
      SetPersonalProfileParams params = fullProfile(picture);
      co_return describe(co_await r.setPersonalProfile(std::move(params)));
    };
  if (name == "setContactProfile")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString phone = "08012345678", ext = "234";
      co_return describe(co_await r.setContactProfile(std::move(phone), std::move(ext)));
    };
  if (name == "setSchoolingProfile")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString dept = "Physics";
      // Institution 3 and schooling status 0. This call sends the zero, unlike setPersonalProfile,
      // which leaves a status of 0 out.
      co_return describe(co_await r.setSchoolingProfile(std::move(dept), 3, 0));
    };
  if (name == "setProfileImage")
    return [](AuthRemoteDataSource& r, const QString& picture) -> QCoro::Task<QString> {
      QString path = picture;
      co_return describe(co_await r.setProfileImage(std::move(path)));
    };
  if (name == "verifyOtp")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString code = "123456", token = "otp-1";
      co_return co_await r.verifyOtp(std::move(code), std::move(token));
    };
  if (name == "resendCode")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> { co_return co_await r.resendCode(); };
  if (name == "updateEmail")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString email = "new@example.com";
      co_return co_await r.updateEmail(std::move(email));
    };
  if (name == "updatePassword")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      // Three different values, with the confirmation deliberately unlike the new password, so
      // that two swapped fields cannot go unnoticed. It also means the call must pass both on
      // without comparing them.
      QString oldPassword = "old", password = "new", confirmation = "new2";
      co_return yes(co_await r.updatePassword(std::move(oldPassword), std::move(password), std::move(confirmation)));
    };
  if (name == "resetPasswordRequest")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString email = "ada@example.com";
      co_return co_await r.resetPasswordRequest(std::move(email));
    };
  if (name == "resetPassword")
    return [](AuthRemoteDataSource& r, const QString&) -> QCoro::Task<QString> {
      QString password = "new", confirmation = "new2", token = "reset-1";
      co_return yes(co_await r.resetPassword(std::move(password), std::move(confirmation), std::move(token)));
    };
  // A misspelt name in a table ends here. run() catches only ServerException, so this one escapes
  // and fails the test instead of looking like a refused call.
  throw std::invalid_argument(name);
}

// Either `value` is set and the status is 0, or `value` is empty and the failure text and status
// come from the exception.
struct Outcome {
  std::optional<QString> value;
  QString failure;
  qint64 status = 0;
};

Outcome run(AuthFixture& f, const std::string& name, const QString& picture = QString()) {
  try {
    // The callable returned by callOf is a temporary that lives until the end of this full
    // expression, and awaitTask finishes the coroutine within it. Keeping the task and awaiting it
    // later would leave it running on a destroyed callable.
    return Outcome{awaitTask(callOf(name)(*f.remote, picture)), {}, 0};
  } catch (const ServerException& e) {
    return Outcome{std::nullopt, e.message, e.statusCode};
  }
}

QString writePicture(const AuthFixture& f) {
  // A real picture: what is sent must decode.
  const QString path = f.dir.filePath(QStringLiteral("me.png"));
  // The file name me.png matters as well as the content: the multipart tests expect it as the sent
  // file's name.
  QImage picture(QSize(4, 4), QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  picture.save(path, "PNG");
  return path;
}

Fields formFields(const RecordedRequest& request) {
  Fields fields;
  // The pairs keep the order they had in the body, so comparing the result also checks the field
  // order. QUrlQuery does not turn + into a blank, so the blank in "p&ss word" has to arrive as
  // %20 to match.
  for (const auto& [name, value] : QUrlQuery(qs(request.body)).queryItems(QUrl::FullyDecoded)) {
    fields.emplace_back(name.toStdString(), value.toStdString());
  }
  return fields;
}

const std::string kUserOk = userReply();

// What one call must send and return. `bearer` says whether the stored token has to be in the
// request or must be absent from it, and `value` is the text the matching lambda in callOf makes
// of the reply.
struct RequestRow {
  std::string name;
  std::string path;
  bool bearer;
  Fields form;  // empty for multipart calls and for the call without a body
  std::string reply;
  QString value;
};

std::vector<RequestRow> requestRows() {
  // What describe() gives for kServiceUser, shared by the calls that answer with a user. In the
  // table, note that login and sign-up send the source "desktop" while the password-reset request
  // sends "mobile".
  const QString user = QStringLiteral("Ada|70|tok-ada-123");
  return {
      {"loginUpWithUsernamePassword",
       "/api/members/v2/login",
       false,
       {{"username", "ada"}, {"password", "p&ss word"}, {"source", "desktop"}},
       R"({"status":1,"data":{"user":)" + std::string(kServiceUser) + R"(,"custom_settings":)" + kServiceCustomization +
           "}}",
       user + "|custom"},
      {"signUpWithEmail",
       "/api/members/v2/register",
       false,
       {{"first_name", "Ada"},
        {"last_name", "Obi"},
        {"email", "ada@example.com"},
        {"password", "pw"},
        {"source", "desktop"}},
       kUserOk,
       user},
      {"setUsername", "/api/members/v2/set-username", true, {{"username", "ada"}}, kUserOk, user},
      {"setContactProfile",
       "/api/members/v2/set-contact-profile",
       true,
       {{"phone", "8012345678"}, {"phone_ext", "234"}},
       kUserOk,
       user},
      {"setSchoolingProfile",
       "/api/members/v2/set-schooling-profile",
       true,
       {{"dept", "Physics"}, {"institution_id", "3"}, {"schooling_status_id", "0"}},
       kUserOk,
       user},
      {"verifyOtp",
       "/api/members/verify-otp/123456",
       false,
       {{"token", "otp-1"}},
       R"({"status":1,"data":"next-token"})",
       "next-token"},
      {"resendCode", "/api/members/v2/resend-code", true, {}, R"({"status":1,"data":{"token":"otp-2"}})", "otp-2"},
      {"updateEmail",
       "/api/members/v2/update-email",
       true,
       {{"email", "new@example.com"}},
       R"({"status":1,"data":{"token":"otp-3"}})",
       "otp-3"},
      {"updatePassword",
       "/api/members/update_password",
       true,
       {{"password", "new"}, {"password_confirmation", "new2"}, {"old_password", "old"}},
       R"({"status":1})",
       "true"},
      {"resetPasswordRequest",
       "/api/members/request-password-reset",
       false,
       {{"email", "ada@example.com"}, {"source", "mobile"}},
       R"({"status":1,"data":"reset-1"})",
       "reset-1"},
      {"resetPassword",
       "/api/members/reset-password",
       false,
       {{"password", "new"}, {"password_confirmation", "new2"}, {"token", "reset-1"}},
       R"({"status":1})",
       "true"},
      {"setPersonalProfile", "/api/members/v2/set-personal-profile", true, {}, kUserOk, user},
      {"setProfileImage", "/api/members/v2/set-profile-image", true, {}, kUserOk, user},
  };
}

TEST(AuthRemote, EachCallSendsItsRequestAndReadsItsReply) {
  for (const RequestRow& row : requestRows()) {
    SCOPED_TRACE(row.name);
    AuthFixture f;
    // A token is stored for every row, also for calls that must not send one. Otherwise a missing
    // Authorization header would prove nothing for those calls.
    awaitTask(f.session->setToken(QStringLiteral("tok-9")));
    f.service.on("POST", row.path, FakeReply::json(200, row.reply));
    // The picture is written for each row to keep the loop uniform, though only setPersonalProfile
    // and setProfileImage use the path.
    const Outcome outcome = run(f, row.name, writePicture(f));
    EXPECT_EQ(outcome.value, row.value) << outcome.failure.toStdString();
    // Exactly one request: a repeated or extra call would fail here, and the line below can index
    // the list.
    ASSERT_EQ(f.service.requestCount(), 1u);
    const RecordedRequest request = f.service.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, row.path);
    if (row.bearer) {
      EXPECT_EQ(request.header("Authorization"), "Bearer tok-9");
      EXPECT_EQ(request.header("Accept"), "application/json");
    } else {
      EXPECT_EQ(request.header("Authorization"), std::nullopt);
    }
    // An empty form means that there is nothing to compare here. The two multipart calls have
    // their own tests below, and resendCode gets its empty body checked separately.
    if (!row.form.empty()) {
      EXPECT_EQ(formFields(request), row.form);
    }
    if (row.name == "resendCode") {
      EXPECT_EQ(request.body, "");
    }
  }
}

std::vector<std::string> partNames(const RecordedRequest& request) {
  std::vector<std::string> names;
  for (const RecordedPart& part : request.parts) names.push_back(part.name);
  return names;
}

TEST(AuthRemote, PersonalProfileSendsItsFieldsInOrderThenThePicture) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-personal-profile", FakeReply::json(200, kUserOk));
  // The optional itself is tested, so this line asks only that the call succeeded. The arguments
  // come from fullProfile, with the picture added.
  ASSERT_TRUE(run(f, "setPersonalProfile", writePicture(f)).value);
  const RecordedRequest request = f.service.requests().at(0);
  // The order is part of what is checked: text fields first, the picture last. It is not quite the
  // order in which fullProfile sets them, as dept goes before institution_id.
  EXPECT_EQ(partNames(request),
            (std::vector<std::string>{"about_me", "dob", "phone", "phone_ext", "gender", "relationship_status",
                                      "relationship_interest_id", "interest", "hobbies", "username", "first_name",
                                      "last_name", "email", "dept", "institution_id", "schooling_status_id",
                                      "enable_zrv", "image"}));
  // Collected by name only after the order has been checked, because a map loses it.
  std::map<std::string, std::string> values;
  for (const RecordedPart& part : request.parts) values[part.name] = part.content;
  EXPECT_EQ(values["phone"], "8012345678");  // one leading 0 dropped
  EXPECT_EQ(values["institution_id"], "0");
  EXPECT_EQ(values["schooling_status_id"], "2");
  EXPECT_EQ(values["relationship_interest_id"], "4");
  EXPECT_EQ(values["enable_zrv"], "true");
  EXPECT_EQ(request.parts.back().fileName, "me.png");
  QFile sent(f.dir.filePath(QStringLiteral("me.png")));
  ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
  // The sent bytes must equal the file on disk, so the picture has to go out as it is and not be
  // encoded again.
  EXPECT_EQ(request.parts.back().content, sent.readAll().toStdString());
}

TEST(AuthRemote, PersonalProfileWithoutStatusOrPictureLeavesThoseOut) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-personal-profile", FakeReply::json(200, kUserOk));
  SetPersonalProfileParams params = fullProfile(std::nullopt);
  // A status of 0 stands for none here, so the part is omitted altogether. The flag behaves
  // differently: false is still sent, as the text "false".
  params.schoolingStatusId = 0;
  params.enableZrv = false;
  params.phone = "00801";
  // Called directly and not through run(), because run() always uses the fixed arguments. A
  // ServerException would therefore fail the test at this point.
  awaitTask(f.remote->setPersonalProfile(std::move(params)));
  const RecordedRequest request = f.service.requests().at(0);
  const std::vector<std::string> names = partNames(request);
  EXPECT_EQ(std::count(names.begin(), names.end(), "schooling_status_id"), 0);
  EXPECT_EQ(names.back(), "enable_zrv");
  EXPECT_EQ(request.parts.back().content, "false");
  // Index 2 is the phone, after about_me and dob. From 00801 only the first 0 is dropped, which
  // leaves 0801.
  EXPECT_EQ(request.parts[2].content, "0801");  // only one leading 0 goes
}

TEST(AuthRemote, ProfileImageSendsOnlyTheFilePart) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-profile-image", FakeReply::json(200, kUserOk));
  ASSERT_TRUE(run(f, "setProfileImage", writePicture(f)).value);
  const RecordedRequest request = f.service.requests().at(0);
  // The picture is the whole body; a text field added beside it would raise the count.
  ASSERT_EQ(request.parts.size(), 1u);
  EXPECT_EQ(request.parts[0].name, "image");
  EXPECT_EQ(request.parts[0].fileName, "me.png");
}

// No token is stored, yet the request still goes out, with the literal text "null" after Bearer.
// The call does not stop on this device: the service's 401 message is what the caller sees.
TEST(AuthRemote, WithoutAStoredTokenTheBearerIsNullAndTheRefusalReachesTheCaller) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/set-username", FakeReply::json(401, R"({"message":"Unauthenticated."})"));
  const Outcome outcome = run(f, "setUsername");
  EXPECT_EQ(outcome.failure, QStringLiteral("Unauthenticated."));
  EXPECT_EQ(f.service.requests().at(0).header("Authorization"), "Bearer null");
}

TEST(AuthRemote, SignInJudgesOnlyTheEnvelopeStatus) {
  const std::string user = kServiceUser;
  // A status of 0 refuses with the reply's message, while 2 or no status at all lets the sign-in
  // through. After that the content decides: data without a user fails, and so does a
  // customisation whose disabled_features is "[33]" rather than a list of quoted numbers, even
  // though the user beside it is fine. A null customisation simply counts as none.
  const std::vector<std::pair<std::string, Outcome>> rows = {
      {R"({"status":0,"message":"Wrong password"})", {std::nullopt, "Wrong password", 400}},
      {R"({"status":2,"data":{"user":)" + user + "}}", {"Ada|70|tok-ada-123|none", {}, 0}},
      {R"({"data":{"user":)" + user + R"(,"custom_settings":null}})", {"Ada|70|tok-ada-123|none", {}, 0}},
      {R"({"status":1,"data":{}})", {std::nullopt, "Unexpected Error", 400}},
      {R"({"status":1,"data":{"user":)" + user + R"(,"custom_settings":{"disabled_features":"[33]"}}})",
       {std::nullopt, "Unexpected Error", 400}},
  };
  for (const auto& [reply, expected] : rows) {
    SCOPED_TRACE(reply);
    AuthFixture f;
    f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, reply));
    const Outcome outcome = run(f, "loginUpWithUsernamePassword");
    EXPECT_EQ(outcome.value, expected.value);
    EXPECT_EQ(outcome.failure, expected.failure);
    // Every failure here reports 400 although the service answered with HTTP 200, so the number is
    // not the service's own status.
    EXPECT_EQ(outcome.status, expected.status);
  }
}

TEST(AuthRemote, AnHttpRefusalTakesTheReplyMessageOrTheStatusText) {
  // The reply's own message comes first; a JSON reply without one falls back to the text for its
  // HTTP status, such as "Unauthorized" for 401.
  const std::vector<std::pair<FakeReply, QString>> rows = {
      {FakeReply::json(401, R"({"message":"Session expired"})"), "Session expired"},
      {FakeReply::json(401, R"({"status":0})"), "Unauthorized"},
      {FakeReply::json(404, R"({})"), "Not found"},
      // Not JSON: the decoding fails first, so the family's text wins over the status text.
      {FakeReply::text(401, "<html>"), "An unexpected error occurred "},
  };
  for (const auto& [reply, failure] : rows) {
    AuthFixture f;
    f.service.on("POST", "/api/members/v2/set-username", reply);
    const Outcome outcome = run(f, "setUsername");
    // Only the beginning is compared, because the text for a body that is not JSON continues with
    // the decoder's own wording.
    EXPECT_TRUE(outcome.failure.startsWith(failure)) << outcome.failure.toStdString();
    // The exception carries 400 for the 401 replies and for the 404 alike, so callers cannot tell
    // them apart by this number.
    EXPECT_EQ(outcome.status, 400);
  }
}

// Groups the calls by the texts they give when no usable reply comes back; familyTexts holds the
// pair for each letter. A and E have the same pair.
enum class Family { A, B, C, D, E };

// `envelope` picks how the service refuses this call in the test: with HTTP 200 and status 0 in
// the body when true, with a 422 when false.
struct FamilyRow {
  std::string name;
  std::string path;
  bool envelope;
  Family family;
};

// What a socket failure and a body that is not JSON turn into; a trailing blank means the
// error's own text follows.
std::pair<QString, QString> familyTexts(Family family) {
  switch (family) {
    case Family::A: return {"No internet connection", "An unexpected error occurred"};
    case Family::B: return {"No internet connection", "Unexpected Error"};
    case Family::C: return {"An unexpected error occurred ", "An unexpected error occurred "};
    case Family::D: return {"An unexpected error occurred", "An unexpected error occurred"};
    case Family::E: return {"No internet connection", "An unexpected error occurred"};
  }
  // Not reached for the five named values, which all return above; it is there for the path after
  // the switch.
  return {};
}

bool matches(const QString& actual, const QString& expected) {
  // The trailing blank switches to a prefix match and demands that something follows it. "An
  // unexpected error occurred " on its own would fail for family C, while family D accepts only
  // the bare sentence with nothing added.
  return expected.endsWith(' ') ? actual.startsWith(expected) && actual.size() > expected.size() : actual == expected;
}

// Each of the thirteen calls is run three times: refused by the service, answered with something
// that is not JSON, and sent to a closed port. A refusal gives the service's message whatever the
// family; the other two give the family's texts.
TEST(AuthRemote, EachCallFailsAsItsFamilySays) {
  const std::vector<FamilyRow> rows = {
      {"loginUpWithUsernamePassword", "/api/members/v2/login", true, Family::B},
      {"signUpWithEmail", "/api/members/v2/register", true, Family::E},
      {"setUsername", "/api/members/v2/set-username", false, Family::C},
      {"setPersonalProfile", "/api/members/v2/set-personal-profile", false, Family::A},
      {"setContactProfile", "/api/members/v2/set-contact-profile", false, Family::D},
      {"setSchoolingProfile", "/api/members/v2/set-schooling-profile", false, Family::A},
      {"setProfileImage", "/api/members/v2/set-profile-image", false, Family::B},
      {"verifyOtp", "/api/members/verify-otp/123456", false, Family::A},
      {"resendCode", "/api/members/v2/resend-code", false, Family::C},
      {"updateEmail", "/api/members/v2/update-email", false, Family::C},
      {"updatePassword", "/api/members/update_password", true, Family::D},
      {"resetPasswordRequest", "/api/members/request-password-reset", false, Family::A},
      {"resetPassword", "/api/members/reset-password", false, Family::A},
  };
  for (const FamilyRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto [socketText, otherText] = familyTexts(row.family);
    {
      // The blocks end each fixture before the next one begins. Its destructor empties the token
      // source it installed, so a fixture that overlapped a newer one would take the hook away
      // from it.
      AuthFixture f;
      f.service.on("POST", row.path,
                   row.envelope ? FakeReply::json(200, R"({"status":0,"message":"Refused here"})")
                                : FakeReply::json(422, R"({"message":"Refused here"})"));
      const Outcome refused = run(f, row.name, writePicture(f));
      EXPECT_EQ(refused.failure, QStringLiteral("Refused here"));
      EXPECT_EQ(refused.status, 400);
    }
    {
      AuthFixture f;
      // HTTP 200, so the failure comes from decoding the body and not from the status.
      f.service.on("POST", row.path, FakeReply::text(200, "surely not json"));
      const Outcome broken = run(f, row.name, writePicture(f));
      EXPECT_TRUE(matches(broken.failure, otherText)) << broken.failure.toStdString();
      EXPECT_EQ(broken.status, 400);
    }
    {
      AuthFixture f;
      // A readable picture is needed offline too. Without it, the picture calls could fail on the
      // file before they reach the network, and the socket text would not be what is tested.
      const QString picture = writePicture(f);
      f.goOffline();
      const Outcome offline = run(f, row.name, picture);
      EXPECT_TRUE(matches(offline.failure, socketText)) << offline.failure.toStdString();
      // 400 even when no reply came at all, the same number as for a refusal.
      EXPECT_EQ(offline.status, 400);
    }
  }
}

// Reading the file fails before anything is sent, hence no canned reply and a request count of
// zero. The text is the second one of family B, the family setProfileImage has in the table above.
TEST(AuthRemote, APictureThatCannotBeReadFailsLikeTheCall) {
  AuthFixture f;
  const Outcome outcome = run(f, "setProfileImage", f.dir.filePath(QStringLiteral("missing.png")));
  EXPECT_EQ(outcome.failure, QStringLiteral("Unexpected Error"));
  EXPECT_EQ(f.service.requestCount(), 0u);
}

}  // namespace auth_remote_data_source_test
