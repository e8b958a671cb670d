// The system-user store on a real database file: names, sign-in, the active flag, hashes,
// older plain passwords, renames and removal.
#include <gtest/gtest.h>

#include "system_user_fixture.h"

namespace system_user_store_test {

// Expected word for word, for a create as well as for a rename.
const QString kTaken = QStringLiteral("User with username already exist");
// The same text for an unknown username and for a wrong password, so the answer does not tell
// which of the two was wrong.
const QString kInvalid = QStringLiteral("Invalid username or password");

TEST_F(SystemUserStoreTest, UsernamesAreOneNameWhateverTheirCase) {
  create("Ada");
  // Goes to the repository directly, since create() would count the expected refusal as a failure.
  // " ada " has to be trimmed and folded before it meets the stored "ada".
  const Result<qint64> again = awaitTask(repository().createSystemUser(
      QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(" ada "), QStringLiteral("other")));
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().message, kTaken);
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].username, QStringLiteral("ada"));
  // Creating a user does not sign it in.
  EXPECT_FALSE(stored[0].isActive);
}

TEST_F(SystemUserStoreTest, TwoQuickCreatesOfOneNameLetOnlyOneThrough) {
  // Both tasks are started before either is awaited, so the second create is under way before the
  // first is known to have succeeded. A name check kept apart from its insert could let both
  // through.
  auto first = repository().createSystemUser(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("ada"),
                                             QStringLiteral("x"));
  auto second = repository().createSystemUser(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("ADA"),
                                              QStringLiteral("y"));
  const Result<qint64> a = awaitTask(std::move(first));
  const Result<qint64> b = awaitTask(std::move(second));
  // Exactly one succeeds; the test leaves open which one.
  EXPECT_NE(a.has_value(), b.has_value());
  EXPECT_EQ(rows().size(), 1u);
}

// One attempt as typed at the sign-in, with the outcome it must have; two tests below share it.
struct SignInCase {
  const char* username;
  const char* password;
  bool succeeds;
};

TEST_F(SystemUserStoreTest, SignInTrimsAndFoldsTheNameAndChecksThePassword) {
  // Stored as username "ada" with the password " secret ". Name and password are treated
  // differently: "ADA" and " ada " both find the user, while "secret" without its spaces is
  // refused.
  const qint64 id = create(" Ada ", " secret ");
  // The password is kept as typed, its spaces included.
  const SignInCase cases[] = {
      {"ADA", " secret ", true}, {" ada ", " secret ", true}, {"ada", "Secret", false}, {"ada", "secret", false},
      {"ada", "secretx", false}, {"bob", "secret", false},    {"ada", "", false},
  };
  for (const SignInCase& c : cases) {
    SCOPED_TRACE(std::string(c.username) + " / " + c.password);
    const Result<SystemUserEntity> result = login(c.username, c.password);
    EXPECT_EQ(result.has_value(), c.succeeds);
    if (result) {
      EXPECT_EQ(result->id, id);
    } else {
      EXPECT_EQ(result.error().message, kInvalid);
    }
  }
}

// An earlier version hashed the trimmed password: that hash still signs in, typed with or without
// the spaces; a password made now keeps its spaces.
TEST_F(SystemUserStoreTest, AnOldTrimmedHashStillSignsInAndNewPasswordsKeepTheirSpaces) {
  countRows(QStringLiteral("system_users"));  // the schema is made on first use
  // Hashed without spaces, just as a trimmed password would have been, so the row looks like one
  // from that time.
  const QString oldHash = PasswordVerifier::hash(QStringLiteral("secret"), PasswordCost::minimal());
  // Inserted by SQL because the repository would hash the password itself and keep its spaces.
  awaitTask(sharedDatabase()->customStatement(
      QStringLiteral("INSERT INTO system_users (first_name, last_name, username, password, is_active) "
                     "VALUES ('Old', 'Hash', 'old', ?, 0)"),
      {SqlValue(oldHash)}));
  create("new", "  two spaces  ");
  const SignInCase cases[] = {
      {"old", " secret ", true},       {"old", "secret", true},      {"old", "secrets", false},
      {"new", "  two spaces  ", true}, {"new", "two spaces", false}, {"new", " two spaces ", false},
  };
  for (const SignInCase& c : cases) {
    SCOPED_TRACE(std::string(c.username) + " / " + c.password);
    // The allowance for spaces works in one direction only. " secret " matches the hash of
    // "secret", but a password stored with two spaces on each side is refused with one space or
    // none.
    EXPECT_EQ(login(c.username, c.password).has_value(), c.succeeds);
  }
  // The old hash is not rewritten by the sign-in.
  for (const SystemUser& row : rows()) {
    if (row.username == QLatin1String("old")) {
      EXPECT_EQ(row.password, oldHash);
    }
  }
}

// The slow check runs outside the database's transaction: a job queued behind a sign-in's read
// ends while the sign-in still hashes.
TEST_F(SystemUserStoreTest, ASignInLeavesTheDatabaseFreeWhileItChecksThePassword) {
  // A second datasource on the same database, with a costlier hash than the fixture's, so that the
  // check takes long enough to be caught while it runs.
  LocalSystemUserDatasourcesImpl slow(sharedDatabase(), PasswordCost::interactive());
  awaitTask(slow.createSystemUser(QStringLiteral("Ada"), QStringLiteral("Obi"), QStringLiteral("ada"),
                                  QStringLiteral("secret")));
  // A QCoro task starts when it is called, so the sign-in has its read queued before the count
  // below is asked for.
  QCoro::Task<SystemUserModel> signingIn = slow.loginUser(QStringLiteral("ada"), QStringLiteral("secret"));
  awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT COUNT(*) FROM system_users")));
  // The count has come back and the sign-in is still busy. Were the hash worked out inside the
  // transaction, the count would have had to wait for it and the task would be done by now.
  EXPECT_FALSE(signingIn.isReady());
  EXPECT_EQ(awaitTask(std::move(signingIn)).username, QStringLiteral("ada"));
  // The active mark is set once the password has passed, so it is looked at only after the task
  // has ended.
  EXPECT_EQ(activeIds().size(), 1u);
}

TEST_F(SystemUserStoreTest, AtMostOneActiveRowAndAfterASignInExactlyThatUser) {
  const qint64 ada = create("ada");
  const qint64 bob = create("bob", "pw-bob");
  EXPECT_TRUE(activeIds().empty());

  const Result<SystemUserEntity> first = login("ada", "secret");
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(first->isActive);  // the row as read before the sign-in
  // Compares the whole list, which proves both that Ada is active and that nobody else is.
  EXPECT_EQ(activeIds(), std::vector<qint64>{ada});

  ASSERT_TRUE(login("BOB", "pw-bob").has_value());
  // Bob's sign-in has to clear Ada's mark as well as set his own.
  EXPECT_EQ(activeIds(), std::vector<qint64>{bob});

  EXPECT_FALSE(login("ada", "wrong").has_value());  // a failed sign-in moves nothing
  EXPECT_EQ(activeIds(), std::vector<qint64>{bob});

  const Result<SystemUserEntity> again = login("bob", "pw-bob");
  ASSERT_TRUE(again.has_value());
  // Bob was already active when this sign-in read his row, so the entity now shows the mark that
  // was missing from the first one above.
  EXPECT_TRUE(again->isActive);

  const Result<SystemUserEntity> active = awaitTask(repository().getActiveUser());
  ASSERT_TRUE(active.has_value());
  EXPECT_EQ(active->id, bob);

  // Removing the active user leaves nobody active; the mark does not fall back to Ada, who signed
  // in before him.
  EXPECT_EQ(awaitTask(repository().removeUser(bob)).value_or(false), true);
  EXPECT_TRUE(activeIds().empty());
  const Result<SystemUserEntity> none = awaitTask(repository().getActiveUser());
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().message, QStringLiteral("Unexpected Error"));
}

TEST_F(SystemUserStoreTest, PasswordsAreKeptAsDistinctSaltedHashes) {
  // Both users get the same password on purpose: only a salt of their own can make the two stored
  // values differ.
  create("ada", "same");
  create("bob", "same");
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_NE(stored[0].password, stored[1].password);
  for (const SystemUser& row : stored) {
    // The prefix is the standard opening of an encoded Argon2id hash, which also carries its salt
    // and cost settings.
    EXPECT_TRUE(row.password.startsWith(QStringLiteral("$argon2id$"))) << row.password.toStdString();
    EXPECT_FALSE(row.password.contains(QStringLiteral("same")));
  }
  // Neither the model's JSON nor the row's text form carries the hash.
  const SystemUserModel model = SystemUserModel::fromJson(stored[0]);
  EXPECT_FALSE(model.toJson().contains("password"));
  EXPECT_EQ(model.toJson()["username"], "ada");
  // Covers text that may end up in a log or a failure message.
  EXPECT_FALSE(stored[0].toString().contains(stored[0].password));
}

TEST_F(SystemUserStoreTest, AnOlderPlainPasswordSignsInOnceAndIsThenHashed) {
  countRows(QStringLiteral("system_users"));  // the schema is made on first use
  awaitTask(sharedDatabase()->customStatement(
      QStringLiteral("INSERT INTO system_users (first_name, last_name, username, password, is_active) "
                     "VALUES ('Old', 'Row', 'old', 'plain-pw', 0)")));

  // One letter short. The refusal must also leave the stored text alone, or the right password
  // would stop working.
  EXPECT_FALSE(login("old", "plain-p").has_value());
  EXPECT_EQ(rows().front().password, QStringLiteral("plain-pw"));

  // The spaces around the typed password are forgiven for an old plain row, as they are for an old
  // hash.
  const Result<SystemUserEntity> signedIn = login("old", " plain-pw ");
  ASSERT_TRUE(signedIn.has_value());
  // The entity that comes back must not carry the plain password either.
  EXPECT_NE(signedIn->password, QStringLiteral("plain-pw"));
  const SystemUser row = rows().front();
  EXPECT_TRUE(row.password.startsWith(QStringLiteral("$argon2id$")));
  EXPECT_TRUE(row.isActive);

  // This time the password is checked against the new hash, so the change has not locked the user
  // out.
  EXPECT_TRUE(login("old", "plain-pw").has_value());
  // Typing the start of the stored text is no password: once hashed, the row is no longer compared
  // as plain text.
  EXPECT_FALSE(login("old", "$argon2id$").has_value());
}

TEST_F(SystemUserStoreTest, RenamesKeepNamesUniqueButAllowTheOwnName) {
  const qint64 ada = create("Ada");
  const qint64 bob = create("Bob", "pw-bob");

  const Result<SystemUserEntity> clash =
      awaitTask(repository().updateUser(bob, QStringLiteral("Bob"), QStringLiteral("B"), QStringLiteral(" ADA ")));
  ASSERT_FALSE(clash.has_value());
  EXPECT_EQ(clash.error().message, kTaken);
  EXPECT_EQ(rows()[1].username, QStringLiteral("bob"));

  const Result<SystemUserEntity> own = awaitTask(
      repository().updateUser(ada, QStringLiteral(" Augusta "), QStringLiteral("King"), QStringLiteral("ADA")));
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->username, QStringLiteral("ada"));
  EXPECT_EQ(own->firstName, QStringLiteral("Augusta"));

  const Result<SystemUserEntity> renamed =
      awaitTask(repository().updateUser(bob, QStringLiteral("Bob"), QStringLiteral("B"), QStringLiteral("Carl")));
  ASSERT_TRUE(renamed.has_value());
  EXPECT_EQ(renamed->username, QStringLiteral("carl"));
  // A rename leaves the password as it was, and the new name works for signing in at once.
  EXPECT_TRUE(login("Carl", "pw-bob").has_value());

  const Result<SystemUserEntity> missing =
      awaitTask(repository().updateUser(999, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("zed")));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message, QStringLiteral("Unexpected Error"));
}

TEST_F(SystemUserStoreTest, RemovalAndListing) {
  // An empty table is a success with an empty list, not an error.
  const Result<std::vector<SystemUserEntity>> empty = awaitTask(repository().getUsers());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());

  const qint64 ada = create("ada");
  const qint64 bob = create("bob");
  // A missing id is a success that holds false, which keeps "nothing to remove" apart from a
  // failed removal.
  const Result<bool> missing = awaitTask(repository().removeUser(bob + 100));
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(*missing);
  // A failed result would read as false here, so the check passes only if the row was really
  // removed.
  EXPECT_TRUE(awaitTask(repository().removeUser(ada)).value_or(false));

  const Result<std::vector<SystemUserEntity>> left = awaitTask(repository().getUsers());
  ASSERT_TRUE(left.has_value());
  ASSERT_EQ(left->size(), 1u);
  // The user left is Bob, so the removal took the row with the given id and no other.
  EXPECT_EQ(left->front().id, bob);
}

}  // namespace system_user_store_test
