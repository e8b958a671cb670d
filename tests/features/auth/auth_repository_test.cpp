// The repository's store updates per operation, over the real session store, customisation
// store and fake service; the use cases hand their records through unchanged.
#include <gtest/gtest.h>

#include "auth_fixture.h"

namespace auth_repository_test {

// The custom text is spliced in right after the user object, so it must be empty or start with a
// comma. `,"custom_settings":{...}` gives `data` a second key, while an empty string leaves `user`
// alone in it.
std::string loginReply(const std::string& custom) {
  return R"({"status":1,"data":{"user":)" + std::string(kServiceUser) + custom + "}}";
}

// Runs the use case to its end before returning. The reply is scripted by method and path, so the
// name and password here don't decide whether the sign-in works.
Result<User> signIn(AuthFixture& f) { return awaitTask(UserLogin(f.repository).call(UserLoginParams{"ada", "pw"})); }

TEST(AuthRepository, SignInStoresTheCustomisationThenTheTokenThenTheUser) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/login",
               FakeReply::json(200, loginReply(R"(,"custom_settings":)" + std::string(kServiceCustomization))));
  const Result<User> user = signIn(f);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->token, QStringLiteral("tok-ada-123"));
  EXPECT_EQ(user->otpToken, QStringLiteral("otp-1"));  // fresh from the service

  // At the token write the customisation was stored and the user not yet.
  ASSERT_EQ(f.secrets->keysAtWrites.size(), 1u);
  // The snapshot was taken during the token write, which is what makes the order visible; the
  // stores' final contents could not tell which write came first.
  EXPECT_TRUE(f.secrets->keysAtWrites[0].contains(AppCustomizationLocalDataSource::kAppCustomization));
  EXPECT_FALSE(f.secrets->keysAtWrites[0].contains(AuthUserDataLocalSource::kUserData));

  EXPECT_EQ(awaitTask(f.session->getToken()), QStringLiteral("tok-ada-123"));
  EXPECT_EQ(awaitTask(f.session->getUser())->email, QStringLiteral("ada@example.com"));
  const std::optional<AppCustomizationModel> custom = awaitTask(f.customization->getCustomization());
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->appName, QStringLiteral("Demo"));
  // The outer parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(custom->disabledFeatures, (QList<int>{33, 38}));
}

TEST(AuthRepository, SignInWithoutACustomisationKeepsTheStoredOne) {
  AuthFixture f;
  AppCustomizationModel earlier;
  earlier.appName = "Earlier";
  // Stored through the same customisation store that sign-in writes to, so reading "Earlier" at
  // the end means that sign-in put nothing over it.
  awaitTask(f.customization->setCustomization(std::move(earlier)));
  f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, loginReply("")));
  ASSERT_TRUE(signIn(f));
  EXPECT_EQ(awaitTask(f.customization->getCustomization())->appName, QStringLiteral("Earlier"));
}

TEST(AuthRepository, AFailedCallChangesNothing) {
  AuthFixture f;
  // The HTTP status is 200, so the failure has to be read from `status` 0 in the body, and the
  // body's `message` becomes the error text.
  f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, R"({"status":0,"message":"Wrong password"})"));
  const Result<User> user = signIn(f);
  ASSERT_FALSE(user);
  EXPECT_EQ(user.error().message, QStringLiteral("Wrong password"));
  // An empty key set rules out any preference write, not just the user record. The token is kept
  // in the secret store, so it needs the separate check that follows.
  EXPECT_TRUE(f.preferences->keys().isEmpty());
  EXPECT_EQ(awaitTask(f.session->getToken()), std::nullopt);
}

TEST(AuthRepository, AStoreThatFailsIsNotReported) {
  AuthFixture f;
  // With this set, the session store throws at the token write. The repository keeps that to
  // itself and still returns the signed-in user.
  f.secrets->refuseWrites = true;
  f.service.on("POST", "/api/members/v2/login", FakeReply::json(200, loginReply("")));
  EXPECT_TRUE(signIn(f));
  EXPECT_EQ(awaitTask(f.session->getUser()), std::nullopt);  // no user stored without its token
}

TEST(AuthRepository, SignUpStoresTheTokenOnly) {
  AuthFixture f;
  f.service.on("POST", "/api/members/v2/register", FakeReply::json(200, userReply()));
  const Result<User> user = awaitTask(UserSignUp(f.repository).call(UserSignUpParams{"Ada", "Obi", "a@b.c", "pw"}));
  ASSERT_TRUE(user);
  EXPECT_EQ(awaitTask(f.session->getToken()), QStringLiteral("tok-ada-123"));
  EXPECT_EQ(awaitTask(f.session->getUser()), std::nullopt);
  // Looks for the raw record as well, because `getUser` returning nothing would not by itself
  // prove that nothing was written.
  EXPECT_FALSE(f.preferences->containsKey(AuthUserDataLocalSource::kUserData));
}

// Which profile steps replace the stored user: the username and personal-profile steps only.
TEST(AuthRepository, ProfileStepsReplaceTheStoredUserOrLeaveItAsItWas) {
  // This user carries no token, so a stored token that is still there afterwards was kept from the
  // earlier sign-in.
  const std::string changed = userReply(R"({"user_id":70,"first_name":"Changed","phone":"0999"})");
  struct Row {
    const char* path;
    // Each use case has its own type and parameters; wrapping the call gives the rows one common
    // signature.
    std::function<QCoro::Task<Result<User>>(std::shared_ptr<AuthRepository>)> call;
    // The expected effect on the stored user. The returned user is the changed one in either case.
    bool replaces;
  };
  const Row rows[] = {
      {"/api/members/v2/set-username", [](auto r) { return SetUsername(r).call(SetUsernameParams{"ada2"}); }, true},
      {"/api/members/v2/set-personal-profile",
       [](auto r) { return SetPersonalProfile(r).call(SetPersonalProfileParams{}); }, true},
      {"/api/members/v2/set-contact-profile",
       [](auto r) {
         return SetContactProfile(r).call(SetContactProfileParams{"0999", "234"});
       },
       false},
      {"/api/members/v2/set-schooling-profile",
       [](auto r) {
         return SetSchoolingProfile(r).call(SetSchoolingProfileParams{"Maths", 1, 2});
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // A new fixture for each row, so that a record replaced by one step can't pass for the result
    // of the next.
    AuthFixture f;
    f.storeSignedIn();
    f.service.on("POST", row.path, FakeReply::json(200, changed));
    const Result<User> user = awaitTask(row.call(f.repository));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->firstName, QStringLiteral("Changed"));
    const std::optional<UserModel> stored = awaitTask(f.session->getUser());
    EXPECT_EQ(stored->firstName, row.replaces ? QStringLiteral("Changed") : QStringLiteral("Ada"));
    EXPECT_EQ(stored->token, QStringLiteral("tok-ada-123"));  // the token is never replaced here
  }
}

TEST(AuthRepository, EmailChangeStampsThenChangesTheAddress) {
  AuthFixture f;
  f.storeSignedIn();
  // Blanks the verification time in the raw JSON, so a non-empty one at the end must come from the
  // email change. The literal has to match the time in the fixture's user: if it didn't, the old
  // value would stay and the last check would prove nothing.
  f.preferences->setString(AuthUserDataLocalSource::kUserData,
                           f.preferences->getString(AuthUserDataLocalSource::kUserData)
                               ->replace(QStringLiteral("2023-11-14 22:13:20"), QStringLiteral("")));
  f.service.on("POST", "/api/members/v2/update-email",
               FakeReply::json(200, R"({"status":1,"data":{"token":"otp-3"}})"));
  const Result<QString> token = awaitTask(UpdateEmail(f.repository).call(UpdateEmailParams{"new@example.com"}));
  EXPECT_EQ(token, QStringLiteral("otp-3"));
  const std::optional<UserModel> stored = awaitTask(f.session->getUser());
  EXPECT_EQ(stored->email, QStringLiteral("new@example.com"));
  // `value_or` folds a missing time and an empty one into the same failure.
  EXPECT_NE(stored->emailVerifiedAt.value_or(QString()), QString());
}

TEST(AuthRepository, CodeCheckWithNobodyStoredWritesNothing) {
  AuthFixture f;
  // The code is the last path segment, and `data` is here a plain string that becomes the call's
  // result.
  f.service.on("POST", "/api/members/verify-otp/123456", FakeReply::json(200, R"({"status":1,"data":"next"})"));
  EXPECT_EQ(awaitTask(VerifyOtp(f.repository).call(VerifyOtpParams{"123456", "otp-1"})), QStringLiteral("next"));
  EXPECT_TRUE(f.preferences->keys().isEmpty());
}

TEST(AuthRepository, OfflineCallsFailWithTheirFamilyText) {
  AuthFixture f;
  f.goOffline();
  // Both calls fail for the same reason, yet with different texts: the wording depends on the
  // operation, not on the cause.
  const Result<bool> reset = awaitTask(ResetPassword(f.repository).call(ResetPasswordParams{"a", "a", "t"}));
  EXPECT_EQ(reset.error().message, QStringLiteral("No internet connection"));
  const Result<bool> change = awaitTask(UpdatePassword(f.repository).call(UpdatePasswordParams{"a", "a", "o"}));
  EXPECT_EQ(change.error().message, QStringLiteral("An unexpected error occurred"));
}

}  // namespace auth_repository_test
