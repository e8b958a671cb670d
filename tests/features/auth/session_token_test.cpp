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

namespace {

TEST(AuthToken, AfterSignInTheTokenIsNotInThePreferenceFileButIsSentAsTheBearer) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, userReply()));
  f.service.on("GET", "/api/members/v2/notification-subscription",
               FakeReply::json(200, R"({"status":1,"data":{"sms_sub":true,"email_sub":false,"sms_sub_end_date":null,"sms_sub_enabled":true}})"));
  auto bloc = f.bloc();
  StateLog<AuthBloc> log(*bloc);
  bloc->add(AuthLogin{"ada", "pw"});
  ASSERT_TRUE(eventually([&] { return log.states.size() == 2; }));
  ASSERT_TRUE(bloc->isSignedIn());

  const QByteArray file = f.preferenceFileBytes();
  EXPECT_TRUE(file.contains("ada@example.com"));
  EXPECT_FALSE(file.contains("tok-ada-123"));

  awaitTask(QuickApi().getNotificationSub());
  const RecordedRequest request = f.service.requests().back();
  EXPECT_EQ(request.path, "/api/members/v2/notification-subscription");
  EXPECT_EQ(request.header("Authorization"), "Bearer tok-ada-123");
}

TEST(AuthToken, APinnedTokenServesOnlyCallsStartedWhileItExists) {
  AuthFixture f;
  awaitTask(f.session->setToken(QStringLiteral("stored")));
  f.service.on("POST", "/api/members/v2/resend-code", FakeReply::json(200, R"({"status":1,"data":{"token":"t"}})"));
  QCoro::Task<QString> pinnedCall = [&] {
    PinnedToken pin(QStringLiteral("pinned"));
    return f.remote->resendCode();
  }();
  awaitTask(std::move(pinnedCall));
  awaitTask(f.remote->resendCode());
  const auto requests = f.service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer pinned");
  EXPECT_EQ(requests[1].header("Authorization"), "Bearer stored");
}

// The demo service's replies are what the calls can read.
TEST(AuthToken, DemoRepliesReadAsMembers) {
  // A relative __FILE__ is relative to the build folder, where the compiler ran.
  const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  const QDir here = QFileInfo(build, QStringLiteral(__FILE__)).absoluteDir();
  const std::filesystem::path data =
      here.filePath(QStringLiteral("../../../tools/fake_service/data/POST")).toStdString();
  AuthFixture f;
  f.service.setFallback([data](const RecordedRequest& request) -> std::optional<FakeReply> {
    std::ifstream in(data / (request.path.substr(1) + ".json"));
    if (!in) return std::nullopt;
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FakeReply::json(200, body);
  });
  const Result<User> user = awaitTask(UserLogin(f.repository).call(UserLoginParams{"ada", "pw"}));
  ASSERT_TRUE(user) << user.error().message.toStdString();
  EXPECT_EQ(user->userId, 70);
  EXPECT_TRUE(awaitTask(f.customization->getCustomization()));
  const Result<User> fresh = awaitTask(UserSignUp(f.repository).call(UserSignUpParams{"B", "A", "b@a.c", "pw"}));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->userId, 71);
  EXPECT_TRUE(awaitTask(VerifyOtp(f.repository).call(VerifyOtpParams{"123456", "otp"})));
  EXPECT_TRUE(awaitTask(ResendCode(f.repository).call(NoParam{})));
  EXPECT_TRUE(awaitTask(UpdatePassword(f.repository).call(UpdatePasswordParams{"n", "n", "o"})));
  EXPECT_TRUE(awaitTask(SetSchoolingProfile(f.repository).call(SetSchoolingProfileParams{"Physics", 3, 2})));
}

}  // namespace
