// The demo service's sign-in, which takes only the demo password, and its pictures: every
// "/storage/" address the demo data names is served as a PNG, over real HTTP.

#include "fake_service/demo_routes.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>
#include <vector>

#include "fake_service/question_bank_routes.h"

namespace demo_routes_test {

using Json = nlohmann::ordered_json;

// The path is built from where this source file lies, so the tests need no setting or fixed
// working folder. An absolute __FILE__ makes QFileInfo ignore the build folder.
// applicationDirPath() needs a QCoreApplication to exist by the time this is called.
QString demoData() {
  // A relative __FILE__ is relative to the build folder, where the compiler ran.
  const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  const QDir here = QFileInfo(build, QStringLiteral(__FILE__)).absoluteDir();
  // Three steps up from tests/core/fake_service lead to the top folder; cleanPath then folds the
  // ".." parts away.
  return QDir::cleanPath(here.filePath(QStringLiteral("../../../tools/fake_service/data")));
}

// A fresh service for one test, so that members signed up, passwords changed or pictures uploaded
// in one test can't reach another. The order of the members matters: the client is built from the
// service's address, so the service must be declared first.
struct DemoService {
  FakeService service;
  httplib::Client client{service.baseUrl()};
  DemoService() {
    service.serveDataFolder(demoData().toStdString());
    demo_routes::install(service, demoData().toStdString());
  }
};

TEST(DemoRoutes, OnlyTheDemoPasswordSignsTheDemoMemberIn) {
  struct Row {
    const char* username;
    const char* password;
    bool signedIn;
  };
  // The user name and the email address both name the member. The password must match to the
  // letter: a trailing space or a capital D is refused, and so is the right password with an
  // unknown name.
  const Row rows[] = {{"ada", "demo1234", true},
                      {"ada@example.com", "demo1234", true},
                      {"ada", "wrong", false},
                      {"ada", "", false},
                      {"ada", "demo1234 ", false},
                      {"tola", "demo1234", false},
                      {"ada@example.com", "Demo1234", false}};
  DemoService demo;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.username) + " / " + row.password);
    const httplib::Params form{{"username", row.username}, {"password", row.password}};
    auto reply = demo.client.Post("/api/members/v2/login", form);
    ASSERT_TRUE(reply);
    // A refused sign-in is still HTTP 200; the envelope's "status" of 0 is what tells the two
    // apart.
    EXPECT_EQ(reply->status, 200);
    const Json body = Json::parse(reply->body);
    EXPECT_EQ(body.at("status"), row.signedIn ? 1 : 0);
    if (row.signedIn) {
      EXPECT_EQ(body.at("data").at("user").at("username"), "ada");
    } else {
      EXPECT_EQ(body.at("message"), "Invalid login details");
    }
  }
}

TEST(DemoRoutes, EveryStorageAddressOfTheDemoDataIsServedAsAPng) {
  // The addresses the demo data names, and the pictures of the bank's questions.
  std::set<std::string> paths;
  // The files are searched as raw text, not parsed, so an address is found under any key, but it
  // must be written with plain slashes and end in ".png". A quote is not in the character set, so
  // a match can't run past its JSON string.
  const QRegularExpression storage(QStringLiteral("/storage/[A-Za-z0-9_./-]+\\.png"));
  QDirIterator files(demoData(), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto matches = storage.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext()) paths.insert(matches.next().captured().toStdString());
  }
  std::size_t pictures = 0;
  for (const Json& question :
       loadDemoQuestionBank((demoData() + QStringLiteral("/question_bank")).toStdString()).questions) {
    // A question without the key counts as one without a picture. The bank holds the bare file
    // name, which the regular expression above can't find, so the address is put together here.
    const std::string photo = question.value("photo", "");
    if (!photo.empty()) {
      paths.insert("/storage/classroom/" + photo);
      ++pictures;
    }
  }
  // Without this a bank that had lost its pictures would pass, as there would be nothing to ask
  // for.
  EXPECT_GE(pictures, 1u);
  // The adverts' pictures, named by file under "/storage/serve/".
  QFile adverts(demoData() + QStringLiteral("/GET/api/adverts.json"));
  ASSERT_TRUE(adverts.open(QIODevice::ReadOnly));
  const Json advertList = Json::parse(adverts.readAll().toStdString()).at("data");
  EXPECT_EQ(advertList.size(), 3u);
  for (const Json& advert : advertList) paths.insert("/storage/serve/" + advert.at("filename").get<std::string>());
  // The placeholder of members without a photo.
  paths.insert("/storage/members/cache/40_0_no_image_placeholder.png");
  // This address is not added by hand above, so its presence proves that the search of the JSON
  // files worked.
  ASSERT_TRUE(paths.count("/storage/app/logo.png"));

  DemoService demo;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto reply = demo.client.Get(path);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "image/png");
    // These eight bytes open any PNG file, so a text sent with the right content type still fails.
    // A body shorter than eight bytes gives a shorter text and fails the comparison without
    // throwing.
    EXPECT_EQ(reply->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
  // Nothing outside the pictures' folder.
  for (const char* path : {"/storage/../GET/api/app/versions.json", "/storage/app/missing.png", "/storage/"}) {
    auto reply = demo.client.Get(path);
    ASSERT_TRUE(reply);
    // Which refusal comes back is left open: the three paths are one that climbs out with "..", a
    // picture that doesn't exist and the bare folder.
    EXPECT_NE(reply->status, 200) << path;
  }
}

// One request of a member's road through the demo service; `token` names the remembered token
// sent as "token" (or as the bearer when `bearer` is set), and `keep` remembers the answered one.
struct Step {
  // Shown in the trace of a failure, so it should tell the steps of one walk apart.
  const char* what;
  const char* path;
  httplib::Params form;
  const char* token = "";
  bool bearer = false;
  // The HTTP status. The envelope is compared just for 200, so the steps expecting 400, 401, 404
  // or 422 may leave `envelope` at 1 without effect.
  int status = 200;
  // The envelope's status (1 or 0) for 200 replies, or the message expected.
  int envelope = 1;
  // Empty means that the message is not checked.
  const char* message = "";
  const char* keep = "";
};

// Sends the steps in order over one service, so a step can rely on what the earlier ones changed
// there. The remembered tokens last for one call. A failed ASSERT leaves this function but not the
// test that called it.
void walk(DemoService& demo, const std::vector<Step>& steps) {
  std::map<std::string, std::string> tokens;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The step is const and shared, so the token is added to a copy of its form.
    httplib::Params form = step.form;
    httplib::Headers headers;
    if (*step.token) {
      // Catches a misspelt name or a step that kept nothing; the lookup below would otherwise
      // quietly create an empty token and send it.
      ASSERT_TRUE(tokens.count(step.token)) << step.token;
      if (step.bearer)
        headers.emplace("Authorization", "Bearer " + tokens[step.token]);
      else
        form.emplace("token", tokens[step.token]);
    }
    auto reply = demo.client.Post(step.path, headers, form);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, step.status);
    const Json body = Json::parse(reply->body);
    if (*step.message) {
      EXPECT_EQ(body.at("message"), step.message);
    }
    // A reply without "status" reads as -1, which matches neither 1 nor 0 and so fails.
    if (step.status == 200) {
      EXPECT_EQ(body.value("status", -1), step.envelope);
    }
    if (!*step.keep) continue;
    // The token comes in one of three shapes: "data" is the token itself, holds it as "token", or
    // holds a "user" who carries it.
    const Json& data = body.at("data");
    if (data.is_string())
      tokens[step.keep] = data.get<std::string>();
    else if (data.contains("token"))
      tokens[step.keep] = data.at("token").get<std::string>();
    // A user's own token replaces one found just above. A user who still has a code to enter also
    // brings an "otp_token", kept under a second name: keeping "tunde" fills both "tunde" and
    // "tunde-otp".
    if (data.is_object() && data.contains("user")) {
      tokens[step.keep] = data.at("user").at("token").get<std::string>();
      if (data.at("user").contains("otp_token"))
        tokens[std::string(step.keep) + "-otp"] = data.at("user").at("otp_token").get<std::string>();
    }
  }
}

const char* const kRegister = "/api/members/v2/register";
const char* const kLogin = "/api/members/v2/login";
// The code is the last part of the path, while the token travels in the form, so the same token
// can be tried with either code.
const char* const kWrongCodePath = "/api/members/verify-otp/654321";
const char* const kCodePath = "/api/members/verify-otp/123456";

TEST(DemoRoutes, TextPagesAreServedByTheirSlugAndAnUnknownOneIsRefused) {
  struct Row {
    const char* path;
    int status;  // the envelope's
    const char* title;
  };
  // The last slug decodes to "../GET/api/adverts" and must be refused like any unknown name.
  // Refusals are HTTP 200 with an envelope status of 0.
  const Row rows[] = {
      {"/api/pages/about-us", 1, "About us"},         {"/api/pages/privacy-policy", 1, "Privacy Policy"},
      {"/api/pages/terms-of-use", 1, "Terms of Use"}, {"/api/pages/no-such-page", 0, ""},
      {"/api/pages/..%2FGET%2Fapi%2Fadverts", 0, ""},
  };
  DemoService demo;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    auto reply = demo.client.Get(row.path);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    const Json body = Json::parse(reply->body);
    EXPECT_EQ(body.at("status").get<int>(), row.status);
    if (row.status == 1) {
      EXPECT_EQ(body.at("data").at("title").get<std::string>(), row.title);
    }
  }
}

TEST(DemoRoutes, ASignUpIsVerifiedByTheDemoCodeAndThenSignsIn) {
  DemoService demo;
  // No user name is given, so this member can sign in by email address alone.
  const httplib::Params bola{
      {"first_name", "Bola"}, {"last_name", "Ade"}, {"email", "bola@example.com"}, {"password", "secret12"}};
  // The token kept from the registration survives a wrong code but is used up by the right one:
  // the same code sent again with it answers 400. The order of these three steps is therefore part
  // of the test.
  walk(demo, {
                 {"a registration", kRegister, bola, "", false, 200, 1, "", "bola"},
                 {"the same address again", kRegister, bola, "", false, 200, 0, "The email has already been taken."},
                 {"a missing name",
                  kRegister,
                  {{"email", "x@example.com"}, {"password", "p"}},
                  "",
                  false,
                  200,
                  0,
                  "The first_name field is required."},
                 {"another code", kWrongCodePath, {}, "bola", false, 400, 1, "The code is not correct"},
                 {"the demo code", kCodePath, {}, "bola", false, 200, 1, "Code verified"},
                 {"the used token", kCodePath, {}, "bola", false, 400, 1, "This code has expired. Request a new one."},
                 {"the new member signs in",
                  kLogin,
                  {{"username", "bola@example.com"}, {"password", "secret12"}},
                  "",
                  false,
                  200,
                  1,
                  "",
                  "session"},
             });
  // Signed in without a user name and verified: the wizard's first step comes next.
  auto reply = demo.client.Post(kLogin, httplib::Params{{"username", "bola@example.com"}, {"password", "secret12"}});
  ASSERT_TRUE(reply);
  const Json user = Json::parse(reply->body).at("data").at("user");
  EXPECT_TRUE(user.at("username").is_null());
  EXPECT_FALSE(user.at("email_verified_at").is_null());
  // A member who still has to verify would carry this token, as the unverified one does in a later
  // test.
  EXPECT_FALSE(user.contains("otp_token"));
}

TEST(DemoRoutes, ARecoveredPasswordReplacesTheOldOne) {
  DemoService demo;
  const char* request = "/api/members/request-password-reset";
  const char* reset = "/api/members/reset-password";
  // Two tokens are passed along: the request gives "recovery", and the demo code turns that into
  // "reset". A mismatch of the two texts answers 422 and leaves "reset" usable, while a successful
  // change uses it up. The last two steps show that the new password took the old one's place.
  walk(demo,
       {
           {"an unknown address",
            request,
            {{"email", "nobody@example.com"}},
            "",
            false,
            404,
            1,
            "We can't find a member with that e-mail address."},
           {"the demo member's address", request, {{"email", "ada@example.com"}}, "", false, 200, 1, "", "recovery"},
           {"the demo code", kCodePath, {}, "recovery", false, 200, 1, "", "reset"},
           {"different texts",
            reset,
            {{"password", "fresh123"}, {"password_confirmation", "fresh124"}},
            "reset",
            false,
            422,
            1,
            "The password confirmation does not match."},
           {"the new password",
            reset,
            {{"password", "fresh123"}, {"password_confirmation", "fresh123"}},
            "reset",
            false,
            200,
            1,
            "Password reset"},
           {"the token once more",
            reset,
            {{"password", "x"}, {"password_confirmation", "x"}},
            "reset",
            false,
            400,
            1,
            "This password reset token is invalid."},
           {"the old password",
            kLogin,
            {{"username", "ada"}, {"password", "demo1234"}},
            "",
            false,
            200,
            0,
            "Invalid login details"},
           {"the new password signs in", kLogin, {{"username", "ada"}, {"password", "fresh123"}}, "", false, 200, 1},
       });
}

TEST(DemoRoutes, TheUnverifiedMemberGetsNewCodesAndANewAddress) {
  DemoService demo;
  const char* resend = "/api/members/v2/resend-code";
  const char* update = "/api/members/v2/update-email";
  // Two kinds of token are in play. "tunde" is the session, sent as the bearer, and stays good
  // throughout; the code tokens go in the form. A resend makes the sign-in's "tunde-otp" useless,
  // and the address change hands out "code3", which verifies. The two refused addresses must leave
  // the member as he was.
  walk(demo, {
                 {"the unverified member signs in",
                  kLogin,
                  {{"username", "tunde"}, {"password", "demo1234"}},
                  "",
                  false,
                  200,
                  1,
                  "",
                  "tunde"},
                 {"a resend needs a member", resend, {}, "", false, 401, 1, "Unauthenticated."},
                 {"a resend", resend, {}, "tunde", true, 200, 1, "", "code2"},
                 {"the earlier code no longer counts", kCodePath, {}, "tunde-otp", false, 400},
                 {"a malformed address",
                  update,
                  {{"email", "tunde"}},
                  "tunde",
                  true,
                  422,
                  1,
                  "The email must be a valid email address."},
                 {"a taken address",
                  update,
                  {{"email", "ada@example.com"}},
                  "tunde",
                  true,
                  422,
                  1,
                  "The email has already been taken."},
                 {"a new address", update, {{"email", "tunde.b@example.com"}}, "tunde", true, 200, 1, "", "code3"},
                 {"the newest code verifies", kCodePath, {}, "code3", false, 200, 1},
                 {"the new address signs in",
                  kLogin,
                  {{"username", "tunde.b@example.com"}, {"password", "demo1234"}},
                  "",
                  false,
                  200,
                  1},
             });
}

TEST(DemoRoutes, AnUploadedProfilePictureIsServedBackUnderTheNameTheMemberCarries) {
  DemoService demo;
  // This token is known to a fresh service, so no sign-in comes first.
  const httplib::Headers tunde{{"Authorization", "Bearer demo-token-tunde"}};
  const std::string address = auth_routes::kMemberPicturePrefix + "72.png";
  auto before = demo.client.Get(address);
  ASSERT_TRUE(before);
  // Nothing is there before the upload, so the picture served later can't have come from the data
  // folder.
  EXPECT_EQ(before->status, 404);

  // Just the signature is real PNG; the rest is plain text. The bytes must therefore come back as
  // they were sent, without being decoded or converted.
  const std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + "the rest of the picture";
  // A form without an "image" part is refused with 422.
  auto refused = demo.client.Post(auth_routes::kSetProfileImagePath, tunde,
                                  httplib::MultipartFormDataItems{{"note", "no file", "", ""}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 422);
  auto saved = demo.client.Post(auth_routes::kSetProfileImagePath, tunde,
                                httplib::MultipartFormDataItems{{"image", bytes, "face.png", "image/png"}});
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 200);
  // The reply carries the bare file name; the address asked for below is the prefix followed by
  // "72.png".
  EXPECT_EQ(Json::parse(saved->body).at("data").at("user").at("image"), "member-72.png");

  auto served = demo.client.Get(address);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->body, bytes);
  EXPECT_EQ(served->get_header_value("Content-Type"), "image/png");
  // Another member's address holds nothing.
  auto other = demo.client.Get(auth_routes::kMemberPicturePrefix + "70.png");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
}

}  // namespace demo_routes_test
