// The system-user holders over the real store: the runs of states each event publishes and the
// signed-in user of the run.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <functional>

#include "features/system_user/presentation/bloc/system_user_bloc.h"
#include "system_user_fixture.h"

namespace system_user_bloc_test {

// Runs the Qt event loop while it waits, so the store's asynchronous work can move on. Gives up
// after 20000 ms and then answers false instead of hanging the test run.
bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

class SystemUserBlocTest : public SystemUserStoreTest {
 protected:
  void SetUp() override {
    // Called for its side effect: repository_ stays null until the first call builds it, and the
    // next line would copy that null pointer into the use cases.
    repository();
    const std::shared_ptr<SystemUserRepository> repo = repository_;
    // The test keeps its own share of the cubit, so it can look at the signed-in user apart from
    // the states the bloc publishes.
    cubit_ = std::make_shared<SystemUserCubit>();
    bloc_ = std::make_unique<SystemUserBloc>(
        std::make_shared<CreateSystemUser>(repo), std::make_shared<GetActiveSystemUser>(repo),
        std::make_shared<GetSystemUsers>(repo), std::make_shared<LoginSystemUser>(repo),
        std::make_shared<RemoveSystemUser>(repo), std::make_shared<UpdateSystemUser>(repo), cubit_,
        std::make_shared<CheckSystemUserPassword>(repo));
    // Copies the state at each change signal. A running state is soon replaced by its closing one,
    // so reading bloc_->state() after the wait would miss it.
    QObject::connect(bloc_.get(), &StateNotifier::changed, bloc_.get(), [this] { states_.push_back(bloc_->state()); });
  }

  // Sends the event and waits for the state that closes its run; answers the run.
  std::vector<SystemUserState> run(SystemUserEvent event, std::size_t length = 2) {
    states_.clear();
    bloc_->add(std::move(event));
    // On a timeout this marks the test as failed but still returns the short run, since a gtest
    // ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(eventually([&] { return states_.size() >= length; }));
    return states_;
  }
  // Answers null both for a missing position and for a state of another type, so one check covers
  // a run that is too short and one that took the wrong turn. The pointer leads into the given
  // vector and is valid only while that vector lives unchanged.
  template <class S>
  static const S* as(const std::vector<SystemUserState>& states, std::size_t i) {
    return i < states.size() ? std::get_if<S>(&states[i]) : nullptr;
  }

  std::shared_ptr<SystemUserCubit> cubit_;
  std::unique_ptr<SystemUserBloc> bloc_;
  std::vector<SystemUserState> states_;
};

TEST_F(SystemUserBlocTest, EachEventPublishesItsRunningAndClosingStates) {
  // This user stays in the table for the rest of the test: the clash, the list, the update and the
  // removal below build on it.
  auto created = run(CreateNewSystemUser{"Ada", "L", "Ada", "pw"});
  EXPECT_TRUE(as<SystemUserActionsCreating>(created, 0));
  EXPECT_TRUE(as<SystemUserActionsCreated>(created, 1));
  EXPECT_TRUE(isSystemUserAction(created[1]));

  // The names differ only in case, "Ada" against "ADA", so the second create has to end in the
  // error state, with the store's message passed on to the screen.
  auto clash = run(CreateNewSystemUser{"A", "B", "ADA", "pw"});
  ASSERT_TRUE(as<SystemUserActionsError>(clash, 1));
  EXPECT_EQ(as<SystemUserActionsError>(clash, 1)->message, QStringLiteral("User with username already exist"));

  auto listed = run(FetchSystemUsers{});
  EXPECT_TRUE(as<SystemUsersLoading>(listed, 0));
  ASSERT_TRUE(as<SystemUsersLoaded>(listed, 1));
  const std::vector<SystemUserEntity> users = as<SystemUsersLoaded>(listed, 1)->users;
  // Still one user, so the refused create left no row behind.
  ASSERT_EQ(users.size(), 1u);
  EXPECT_FALSE(isSystemUserAction(listed[1]));

  // The new username "ada" is the user's own name in another case, which must not count as a clash
  // with itself.
  auto updated = run(UpdateSystemUserE{"Ada", "King", "ada", users[0].id});
  EXPECT_TRUE(as<SystemUserActionsUpdating>(updated, 0));
  EXPECT_TRUE(as<SystemUserActionsUpdated>(updated, 1));

  // Nobody has signed in yet, and creating a user does not make it active, so the fetch closes
  // with an error.
  auto noActive = run(FetchActiveSystemUser{});
  EXPECT_TRUE(as<SystemActiveUserLoading>(noActive, 0));
  EXPECT_TRUE(as<SystemActiveUserError>(noActive, 1));

  // No user has this id, as the table holds a single row. Removing nothing is not an error for the
  // store, so the run still closes as removed.
  auto removedMissing = run(DeleteSystemUser{users[0].id + 50});
  EXPECT_TRUE(as<SystemUserActionsRemoving>(removedMissing, 0));
  EXPECT_TRUE(as<SystemUserActionsRemoved>(removedMissing, 1));
}

TEST_F(SystemUserBlocTest, TheCubitHoldsWhoeverSignedInLast) {
  EXPECT_TRUE(std::holds_alternative<SystemUserCubitInitial>(cubit_->state()));
  // The runs are not inspected, but each call waits for its closing state, so both users exist
  // before the first sign-in.
  run(CreateNewSystemUser{"Ada", "L", "ada", "pw-a"});
  run(CreateNewSystemUser{"Bob", "M", "bob", "pw-b"});

  auto a = run(LoginNewSystemUser{"ADA", "pw-a"});
  EXPECT_TRUE(as<SystemUserActionsLoginIn>(a, 0));
  ASSERT_TRUE(as<SystemUserActionsLoggedIn>(a, 1));
  ASSERT_NE(signedInSystemUser(cubit_->state()), nullptr);
  // The name comes back in its stored form: "ADA" was typed, "ada" is held.
  EXPECT_EQ(signedInSystemUser(cubit_->state())->username, QStringLiteral("ada"));

  run(LoginNewSystemUser{"bob", "pw-b"});
  EXPECT_EQ(signedInSystemUser(cubit_->state())->username, QStringLiteral("bob"));

  auto failed = run(LoginNewSystemUser{"ada", "wrong"});
  ASSERT_TRUE(as<SystemUserActionsError>(failed, 1));
  EXPECT_EQ(as<SystemUserActionsError>(failed, 1)->message, QStringLiteral("Invalid username or password"));
  // Bob signed in last, so the failed attempt on Ada's name must neither sign him out nor put her
  // in his place.
  EXPECT_EQ(signedInSystemUser(cubit_->state())->username, QStringLiteral("bob"));

  // Asks the store rather than the cubit, to show that both agree on Bob after the failed sign-in.
  auto active = run(FetchActiveSystemUser{});
  ASSERT_TRUE(as<SystemActiveUserLoaded>(active, 1));
  EXPECT_EQ(as<SystemActiveUserLoaded>(active, 1)->user.username, QStringLiteral("bob"));

  // A new run starts signed out, whatever the table's flag says.
  EXPECT_TRUE(std::holds_alternative<SystemUserCubitInitial>(SystemUserCubit().state()));
}

// Another student's password is checked, not signed in with: the student at the computer stays
// signed in, in the holder and in the table's active mark, whether the password was right or not.
TEST_F(SystemUserBlocTest, CheckingAnotherStudentsPasswordSignsNobodyInOrOut) {
  run(CreateNewSystemUser{"Ada", "L", "ada", "pw-a"});
  run(CreateNewSystemUser{"Bisi", "M", "bisi", "pw-b"});
  run(LoginNewSystemUser{"ada", "pw-a"});
  auto listed = run(FetchSystemUsers{});
  ASSERT_TRUE(as<SystemUsersLoaded>(listed, 1));
  // Position 1 is the second user created. The check on the next line stops the test if the list
  // ever comes in another order, before the wrong id is used.
  const SystemUserEntity bisi = as<SystemUsersLoaded>(listed, 1)->users.at(1);
  ASSERT_EQ(bisi.username, QStringLiteral("bisi"));

  struct Row {
    const char* password;
    bool right;
  };
  // The first password is Ada's own: right for the student who is signed in, wrong for Bisi. It
  // must fail, which shows that the check goes by the id in the event and not by the active user.
  for (const Row row : {Row{"pw-a", false}, Row{"pw-b", true}}) {
    SCOPED_TRACE(row.password);
    auto checked = run(ConfirmSystemUserPassword{bisi.id, QString::fromLatin1(row.password)});
    EXPECT_TRUE(as<SystemUserActionsCheckingPassword>(checked, 0));
    EXPECT_TRUE(isSystemUserAction(checked[0]));
    if (row.right) {
      ASSERT_TRUE(as<SystemUserActionsPasswordConfirmed>(checked, 1));
      // The confirmed state carries the student whose password was checked, not the one at the
      // computer.
      EXPECT_EQ(as<SystemUserActionsPasswordConfirmed>(checked, 1)->user.id, bisi.id);
    } else {
      ASSERT_TRUE(as<SystemUserActionsError>(checked, 1));
      EXPECT_EQ(as<SystemUserActionsError>(checked, 1)->message, QStringLiteral("Invalid username or password"));
    }
    ASSERT_NE(signedInSystemUser(cubit_->state()), nullptr);
    EXPECT_EQ(signedInSystemUser(cubit_->state())->username, QStringLiteral("ada"));
    // Repeated for both rows, so neither a refused nor a confirmed password may move the active
    // mark in the table.
    auto active = run(FetchActiveSystemUser{});
    ASSERT_TRUE(as<SystemActiveUserLoaded>(active, 1));
    EXPECT_EQ(as<SystemActiveUserLoaded>(active, 1)->user.username, QStringLiteral("ada"));
  }
}

}  // namespace system_user_bloc_test
