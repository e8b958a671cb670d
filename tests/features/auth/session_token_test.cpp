// The token's road: kept out of the preference file, sent as the bearer token by every member
// call (the shared client's included).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <fstream>

#include "auth_fixture.h"
#include "core/apis/quick_api.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme_cubit.h"
#include "fake_service/auth_routes.h"
#include "features/auth/data/sign_out.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "shell/di/init_dependencies.h"

namespace session_token_test {

// Sends sign-in, logout and code-resend calls to a fake service and reads the recorded requests
// back to see which bearer token each one carried. An AuthFixture supplies the service, the
// session and the preference file; replies are registered first, then the call is awaited, and
// only then are the requests examined. The two-session test also points the token source, which
// serves calls that bring no token, at the second session. The last test answers from the demo
// service's data folder, to check that the member use cases can read those replies.
TEST(AuthToken, AfterSignInTheTokenIsNotInThePreferenceFileButIsSentAsTheBearer) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, userReply()));
  f.service.on(
      "GET", "/api/members/v2/notification-subscription",
      FakeReply::json(
          200,
          R"({"status":1,"data":{"sms_sub":true,"email_sub":false,"sms_sub_end_date":null,"sms_sub_enabled":true}})"));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  bloc->add(AuthLogin{"ada", "pw"});
  // The second published state ends the sign-in; the requests and the file are only looked at
  // after it.
  ASSERT_TRUE(eventually([&] { return log.states.size() == 2; }));
  ASSERT_TRUE(bloc->isSignedIn());

  const QByteArray file = f.preferenceFileBytes();
  // Finding the address proves that the sign-in did write this file, so the missing token below is
  // not just the result of an empty one.
  EXPECT_TRUE(file.contains("ada@example.com"));
  EXPECT_FALSE(file.contains("tok-ada-123"));

  awaitTask(QuickApi().getNotificationSub());
  // The login request is recorded too, so the subscription call is the last entry.
  const RecordedRequest request = f.service.requests().back();
  EXPECT_EQ(request.path, "/api/members/v2/notification-subscription");
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-ada-123");
}

TEST(AuthToken, AGivenTokenServesOnlyTheCallItIsGivenTo) {
  AuthFixture f;
  awaitTask(f.session->setToken(QStringLiteral("stored")));
  f.service.on("POST", "/api/members/v2/logout", FakeReply::json(200, R"({"status":1})"));
  f.service.on("POST", "/api/members/v2/resend-code", FakeReply::json(200, R"({"status":1,"data":{"token":"t"}})"));
  QString given = QStringLiteral("given");
  // The session still holds "stored" while this call brings "given"; the resend after it brings
  // none and has to fall back to the stored one.
  awaitTask(QuickApi().logout(std::move(given)));
  awaitTask(f.remote->resendCode());
  const auto requests = f.service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer given");
  EXPECT_EQ(requests[1].header("Authorization"), "Bearer stored");
}

// Two sessions ending at once (the token source follows the newest session): each revokes the
// token it read, whatever the source says by then.
TEST(AuthToken, OverlappingSignOutsEachRevokeTheirOwnToken) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/logout", FakeReply::json(200, R"({"status":1})"));
  // The second session gets files of its own, so setting its token cannot overwrite the first
  // one's.
  auto secondSecrets = std::make_shared<FileSecretStore>(f.dir.filePath(QStringLiteral("second-secrets.json")));
  auto secondPreferences = std::make_shared<SettingsPreferenceStore>(f.dir.filePath(QStringLiteral("second.ini")));
  std::shared_ptr<AuthUserDataLocalSource> second =
      std::make_shared<AuthUserDataLocalSourceImpl>(secondPreferences, secondSecrets);
  awaitTask(f.session->setToken(QStringLiteral("first")));
  awaitTask(second->setToken(QStringLiteral("second")));
  // Calls without a token of their own would now send the second session's.
  setTokenSource(sessionTokenSource([second] { return second; }));

  // A QCoro task starts running when it is called, so both sign-outs are under way before either
  // is awaited.
  QCoro::Task<> endingFirst = signOut(f.session);
  QCoro::Task<> endingSecond = signOut(second);
  awaitTask(std::move(endingFirst));
  awaitTask(std::move(endingSecond));
  ASSERT_TRUE(eventually([&] { return f.service.requestCount() == 2; }));
  std::vector<std::optional<std::string>> sent;
  for (const RecordedRequest& request : f.service.requests()) sent.push_back(request.header("Authorization"));
  // Either request may arrive first, so the headers are sorted before they are compared.
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<std::optional<std::string>>{"Bearer first", "Bearer second"}));
}

// The demo service's replies are what the calls can read.
TEST(AuthToken, DemoRepliesReadAsMembers) {
  // A relative __FILE__ is relative to the build folder, where the compiler ran.
  const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  // An absolute __FILE__ is taken as it is; the build folder only matters for a relative one.
  const QDir here = QFileInfo(build, QStringLiteral(__FILE__)).absoluteDir();
  const std::filesystem::path data =
      here.filePath(QStringLiteral("../../../tools/fake_service/data/POST")).toStdString();
  AuthFixture f;
  f.service.setFallback([data](const RecordedRequest& request) -> std::optional<FakeReply> {
    // The leading slash has to go, because joining an absolute path would replace the data folder:
    // "/api/members/v2/login" becomes "api/members/v2/login.json" below it.
    std::ifstream in(data / (request.path.substr(1) + ".json"));
    if (!in) return std::nullopt;
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FakeReply::json(200, body);
  });
  // The member routes keep state; the data folder holds the sign-in reply they start from.
  auth_routes::install(f.service, data.parent_path());
  const Result<User> user = awaitTask(UserLogin(f.repository).call(UserLoginParams{"ada", "demo1234"}));
  ASSERT_TRUE(user) << user.error().message.toStdString();
  EXPECT_EQ(user->userId, 70);
  EXPECT_TRUE(awaitTask(f.customization->getCustomization()));
  const Result<User> fresh = awaitTask(UserSignUp(f.repository).call(UserSignUpParams{"B", "A", "b@a.c", "pw"}));
  ASSERT_TRUE(fresh);
  // A new member must get an id of its own, not the demo member's 70.
  EXPECT_EQ(fresh->userId, 71);
  EXPECT_TRUE(awaitTask(VerifyOtp(f.repository).call(VerifyOtpParams{"123456", fresh->token})));
  EXPECT_TRUE(awaitTask(ResendCode(f.repository).call(NoParam{})));
  EXPECT_TRUE(awaitTask(UpdatePassword(f.repository).call(UpdatePasswordParams{"n", "n", "o"})));
  EXPECT_TRUE(awaitTask(SetSchoolingProfile(f.repository).call(SetSchoolingProfileParams{"Physics", 3, 2})));
}

}  // namespace session_token_test
