// The user record's JSON forms and the session store over a real preference file and secret file.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "auth_fixture.h"

namespace session_store_test {

// Errors from `fromJson` pass straight through, which the wrong-type checks rely on.
UserModel read(const char* json) { return UserModel::fromJson(Json::parse(json)); }

TEST(AuthUserModel, WritesTwelveKeysInOrderWithNoneAsNull) {
  // The code token is in the input but not among the expected keys, which shows that it is read
  // and never written out.
  UserModel user = read(R"({"first_name":"Ada","email":"a@b.c","otp_token":"secret-otp"})");
  const Json json = user.toJson();
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"username", "email", "first_name", "last_name", "display_name", "image",
                                      "user_id", "token", "phone", "phone_ext", "email_verified_at", "strategy"}));
  EXPECT_EQ(json["username"], "");  // read as empty, so written as empty
  // Unlike the missing username, a missing id, verification time or strategy stays absent in the
  // model and is written as null.
  EXPECT_TRUE(json["user_id"].is_null());
  EXPECT_TRUE(json["email_verified_at"].is_null());
  EXPECT_TRUE(json["strategy"].is_null());
}

struct IdRow {
  const char* json;
  std::optional<qint64> userId;
};

TEST(AuthUserModel, UserIdFallsBackToId) {
  // `user_id` wins when both are present (5 over 9). A null one counts as missing, so `id` is
  // used, and with neither key there is no id at all.
  const IdRow rows[] = {
      {R"({"user_id":5,"id":9})", 5},
      {R"({"id":9})", 9},
      {R"({"user_id":null,"id":9})", 9},
      {R"({})", std::nullopt},
  };
  for (const IdRow& row : rows) EXPECT_EQ(read(row.json).userId, row.userId) << row.json;
}

TEST(AuthUserModel, NullTextsReadEmptyAndWrongTypesFail) {
  const UserModel user = read(R"({"display_name":null,"username":null,"phone":null,"email_verified_at":null})");
  // Qt treats a null string and an empty one as equal, so these checks accept either.
  EXPECT_EQ(user.displayName, QString());
  EXPECT_EQ(user.username, QString());
  EXPECT_EQ(user.phone, QString());
  EXPECT_EQ(user.emailVerifiedAt, std::nullopt);
  // Nothing is converted: a number is no text, "7" is no id, and even 7.0 is refused although it
  // is whole.
  for (const char* bad : {R"({"first_name":3})", R"({"user_id":"7"})", R"({"user_id":7.0})", R"({"phone":80})"}) {
    EXPECT_THROW(read(bad), JsonError) << bad;
  }
}

TEST(AuthSessionStore, UserRoundTripsWithoutTheCodeTokenAndTheTokenStaysOutOfThePreferenceFile) {
  AuthFixture f;
  f.storeSignedIn();
  const std::optional<UserModel> back = awaitTask(f.session->getUser());
  ASSERT_TRUE(back);
  UserModel expected = read(kServiceUser);
  // The code token isn't kept in storage, so it is cleared here to let the whole-record comparison
  // cover all the other fields.
  expected.otpToken = QString();
  EXPECT_EQ(*back, expected);  // the token comes back from the secret store
  EXPECT_EQ(back->phoneExt, QStringLiteral("234"));

  // Reads the bytes on disk, so a token written anywhere in the file would be found, not only one
  // under the user's key.
  const QByteArray file = f.preferenceFileBytes();
  EXPECT_TRUE(file.contains("USER_DATA"));
  EXPECT_FALSE(file.contains("tok-ada-123"));
  const Json stored = Json::parse(f.preferences->getString(AuthUserDataLocalSource::kUserData)->toStdString());
  // The token key stays in the record with an empty text, which is why the count below is still
  // twelve.
  EXPECT_EQ(stored["token"], "");
  EXPECT_EQ(stored.size(), 12u);
}

TEST(AuthSessionStore, TokenIsWrittenBeforeTheUser) {
  AuthFixture f;
  f.storeSignedIn();
  ASSERT_EQ(f.secrets->keysAtWrites.size(), 1u);
  EXPECT_FALSE(f.secrets->keysAtWrites[0].contains(AuthUserDataLocalSource::kUserData));
  EXPECT_TRUE(f.preferences->containsKey(AuthUserDataLocalSource::kUserData));
}

TEST(AuthSessionStore, ATokenTheSecretStoreRefusesLeavesNoUserBehind) {
  AuthFixture f;
  f.secrets->refuseWrites = true;
  // The session store passes the failure on to its caller; it is the repository's sign-in that
  // swallows it.
  EXPECT_THROW(f.storeSignedIn(), std::runtime_error);
  EXPECT_FALSE(f.preferences->containsKey(AuthUserDataLocalSource::kUserData));
  EXPECT_EQ(awaitTask(f.session->getUser()), std::nullopt);
}

TEST(AuthSessionStore, StoringWithoutATokenKeepsTheTokenAndSignUpStoresTheTokenOnly) {
  AuthFixture f;
  awaitTask(f.session->setToken(QStringLiteral("new-token")));
  EXPECT_EQ(awaitTask(f.session->getToken()), QStringLiteral("new-token"));
  // A token alone doesn't make a user: without a stored record the answer is none.
  EXPECT_EQ(awaitTask(f.session->getUser()), std::nullopt);

  UserModel user = read(kServiceUser);
  std::optional<QString> noToken;
  // The separate token argument decides, not the user's own field. This user carries
  // "tok-ada-123", but with no token passed the secret store keeps "new-token", and `getUser`
  // fills that in.
  awaitTask(f.session->storeUserData(std::move(user), std::move(noToken)));
  EXPECT_EQ(awaitTask(f.session->getToken()), QStringLiteral("new-token"));
  EXPECT_EQ(awaitTask(f.session->getUser())->token, QStringLiteral("new-token"));
}

TEST(AuthSessionStore, ClearDataForgetsTheSessionButNotOnboarding) {
  AuthFixture f;
  awaitTask(f.session->setOnboard());
  f.storeSignedIn();
  awaitTask(f.session->clearData());
  EXPECT_EQ(awaitTask(f.session->getToken()), std::nullopt);
  EXPECT_EQ(awaitTask(f.session->getUser()), std::nullopt);
  EXPECT_EQ(awaitTask(f.session->getOnboard()), true);
  // Searches the raw secret file, since `getToken` returning none would not show that the text is
  // gone from disk.
  QFile secretFile(f.secretFile);
  ASSERT_TRUE(secretFile.open(QIODevice::ReadOnly));
  EXPECT_FALSE(secretFile.readAll().contains("tok-ada-123"));
}

TEST(AuthSessionStore, OnboardIsAbsentUntilSet) {
  AuthFixture f;
  // Never set reads as absent, which is distinct from false.
  EXPECT_EQ(awaitTask(f.session->getOnboard()), std::nullopt);
  awaitTask(f.session->setOnboard());
  EXPECT_EQ(awaitTask(f.session->getOnboard()), true);
}

TEST(AuthSessionStore, VerifyAndUpdateEmailEditTheStoredRecordInPlace) {
  AuthFixture f;
  f.storeSignedIn();
  awaitTask(f.session->verifyUser());
  awaitTask(f.session->updateEmail(QStringLiteral("new@example.com")));
  const Json stored = Json::parse(f.preferences->getString(AuthUserDataLocalSource::kUserData)->toStdString());
  std::vector<std::string> keys;
  for (const auto& item : stored.items()) keys.push_back(item.key());
  EXPECT_EQ(keys.size(), 12u);
  // The address is still the second key, as in the order `toJson` writes, so the edit did not move
  // it to the end.
  EXPECT_EQ(keys[1], "email");
  EXPECT_EQ(stored["email"], "new@example.com");
  const QString stamp = QString::fromStdString(stored["email_verified_at"].get<std::string>());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$")).match(stamp).hasMatch())
      << stamp.toStdString();
  // The fixture's user already has a verification time, so a well-formed stamp isn't enough: it
  // must differ from the old one to show that `verifyUser` wrote it.
  EXPECT_NE(stamp, QStringLiteral("2023-11-14 22:13:20"));
}

TEST(AuthSessionStore, VerifyAndUpdateEmailWithNobodyStoredWriteNothing) {
  AuthFixture f;
  // Both edits need an existing record. Creating one here would leave a partial user for `getUser`
  // to find.
  awaitTask(f.session->verifyUser());
  awaitTask(f.session->updateEmail(QStringLiteral("x@example.com")));
  EXPECT_FALSE(f.preferences->containsKey(AuthUserDataLocalSource::kUserData));
}

TEST(AuthSessionStore, ADamagedStoredUserFailsTheRead) {
  AuthFixture f;
  // Damaged data is not taken for "nobody signed in": the read throws instead of returning none,
  // and so does `verifyUser`, which has to parse the record before it can edit it.
  f.preferences->setString(AuthUserDataLocalSource::kUserData, QStringLiteral("not json"));
  EXPECT_ANY_THROW(awaitTask(f.session->getUser()));
  EXPECT_ANY_THROW(awaitTask(f.session->verifyUser()));
}

}  // namespace session_store_test
