// AppDataCubit over the real start-up data stack: which states reach its listeners, in order.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>

#include <QObject>
#include <vector>

#include "../app_data/app_data_fixture.h"
#include "support/await.h"

namespace app_data_cubit_test {

// The kinds of state the listeners saw, by their index in AppDataState, and the last one.
struct Seen {
  // Filled by the same slot as states, one entry in each per changed(), so index i in both lists
  // describes the same publication.
  std::vector<std::size_t> kinds;
  std::vector<AppDataState> states;
};

// Connects a listener that logs each state the cubit publishes from now on; states published
// before this call are not in the log. The slot and the caller share ownership of the log, so it
// stays valid whichever of them goes first. The cubit is also the context object, so the
// connection ends when the cubit is destroyed and the captured reference cannot dangle.
std::shared_ptr<Seen> record(AppDataCubit& cubit) {
  auto seen = std::make_shared<Seen>();
  // The slot takes no arguments and asks the cubit for its state, so it relies on the new state
  // being in place before changed() is emitted.
  QObject::connect(&cubit, &StateNotifier::changed, &cubit, [&cubit, seen] {
    seen->kinds.push_back(cubit.state().index());
    seen->states.push_back(cubit.state());
  });
  return seen;
}

// These mirror the positions of the alternatives in AppDataState. Reordering that variant means
// changing them as well, since the expected sequences compare plain indexes.
constexpr std::size_t kLoading = 1, kLoaded = 2, kFailure = 3, kProfile = 4;

// One call on a new cubit with the service's answer and what the listener must see.
struct SequenceRow {
  const char* name;
  bool online;
  bool profile;  // getProfile, else getData
  // Read for getProfile rows only; getData is called without options, so its rows carry a value
  // that has no effect.
  bool refresh;
  std::string reply;
  std::vector<std::size_t> kinds;
  QString failure;  // the failure state's text, when it ends in one
};

// Runs each row on its own fixture, so no stored data or earlier state from one row can satisfy
// the next. The two calls report being offline with different texts: getData gives its general
// one, getProfile names the connection.
TEST(AppDataCubit, PublishesItsSequences) {
  const std::vector<SequenceRow> rows{
      {"getData", true, false, true, appDataReply(), {kLoading, kLoaded}, {}},
      {"getData refused", true, false, true, R"({"status":0,"message":"Closed"})", {kLoading, kFailure}, "Closed"},
      {"getData first start offline",
       false,
       false,
       true,
       appDataReply(),
       {kLoading, kFailure},
       "Opps, something went wrong"},
      {"getProfile", true, true, true, profileReply().dump(), {kLoading, kProfile}, {}},
      {"getProfile without refresh publishes no loading state",
       true,
       true,
       false,
       profileReply().dump(),
       {kProfile},
       {}},
      {"getProfile offline", false, true, true, profileReply().dump(), {kLoading, kFailure}, "No internet connection"},
      {"getProfile malformed", true, true, false, R"({"status":1,"data":{}})", {kFailure}, "Unexpected Error"},
  };
  for (const SequenceRow& row : rows) {
    SCOPED_TRACE(row.name);
    AppDataFixture f;
    f.online = row.online;
    // An offline row both clears the online flag and takes the service down, so neither the flag
    // nor a request can lead to the reply registered below.
    if (!row.online) f.serviceDown();
    f.service.on("GET", row.profile ? "/api/members/v2/profile" : "/api/app/app_data", FakeReply::json(200, row.reply));
    auto cubit = f.cubit();
    EXPECT_TRUE(std::holds_alternative<AppDataInitial>(cubit->state()));
    // Attached after the initial state was checked, so the expected sequences start with the first
    // state the call itself publishes.
    auto seen = record(*cubit);
    if (row.profile) {
      awaitTask(cubit->getProfile(7, {.refresh = row.refresh}));
    } else {
      awaitTask(cubit->getData());
    }
    EXPECT_EQ(seen->kinds, row.kinds);
    // The text is compared only when the cubit ended in a failure. That a failure row really did
    // end in one is shown by the comparison of kinds above.
    if (const auto* failure = std::get_if<AppDataFailure>(&cubit->state())) {
      EXPECT_EQ(failure->message, row.failure);
    }
  }
}

TEST(AppDataCubit, PublishesEveryStateAlsoTwoLoadingStatesInARow) {
  AppDataFixture f;
  f.service.on("GET", "/api/app/app_data", FakeReply::json(200, appDataReply()));
  auto cubit = f.cubit();
  auto seen = record(*cubit);
  // Both tasks are started before either is awaited, which puts the two loading states next to
  // each other. Awaiting the first before starting the second would give loading, loaded, loading,
  // loaded instead.
  auto first = cubit->getData();
  auto second = cubit->getData();
  awaitTask(std::move(first));
  awaitTask(std::move(second));
  EXPECT_EQ(seen->kinds, (std::vector<std::size_t>{kLoading, kLoading, kLoaded, kLoaded}));
  // Entries are read by position only while the list is the current state.
  ASSERT_TRUE(appDataAt(cubit->state(), 1).has_value());
  // Position 1 holds an entry and position 2 does not; asking for the latter gives an empty
  // optional, not an error.
  EXPECT_EQ(appDataAt(cubit->state(), 1)->value, "support@example.com");
  EXPECT_FALSE(appDataAt(cubit->state(), 2).has_value());

  f.service.on("GET", "/api/members/v2/profile", FakeReply::json(200, profileReply().dump()));
  // The profile state takes the place of the list, so position 1, readable a moment ago, is now
  // empty.
  awaitTask(cubit->getProfile(7, {.refresh = false, .userId = 3}));
  EXPECT_FALSE(appDataAt(cubit->state(), 1).has_value());
  // The query carries the userId option, 3, and not the 7 passed as first argument.
  EXPECT_EQ(f.service.requests().back().queryValue("auth_id"), "3");
}

TEST(AppDataCubit, AnEarlierProfilesLateReplyDoesNotReplaceTheLaterOne) {
  AppDataFixture f;
  // The late answer is a refusal on purpose: if it were applied, the state would turn into a
  // failure and the last check would notice. A second valid profile would look the same as the one
  // already shown.
  FakeReply late = FakeReply::json(200, R"({"status":0,"message":"late"})");
  late.delay = std::chrono::milliseconds(1500);
  f.service.onSequence("GET", "/api/members/v2/profile", {late, FakeReply::json(200, profileReply().dump())});
  auto cubit = f.cubit();
  auto first = cubit->getProfile(7);
  // Replies are handed out in the order of the requests. Waiting until the first has arrived makes
  // sure member 7 gets the delayed reply and member 8 the immediate one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.service.requests().size() == 1; }, 20000));
  awaitTask(cubit->getProfile(8));
  ASSERT_TRUE(std::holds_alternative<AppUserProfile>(cubit->state()));
  // Only once the first task has finished has its reply been dealt with; checking the state
  // without this wait would prove nothing.
  awaitTask(std::move(first));
  // The page now open is member 8's: member 7's reply is dropped.
  EXPECT_TRUE(std::holds_alternative<AppUserProfile>(cubit->state()));
}

// The name is looked up by schoolingStatusId among the profile's own options. Ids 5 and 0 match
// none of them and give the fixed fallback text.
TEST(AppDataCubit, SchoolStatusNamesTheMembersOption) {
  const struct {
    qint64 schoolingStatusId;
    const char* expected;
  } rows[] = {{2, "University"}, {1, "Secondary school"}, {5, "No School status"}, {0, "No School status"}};
  const Profile base = Profile::fromJson(profileReply()["data"]);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.schoolingStatusId);
    AppUserProfile state{base};
    state.profile.user.schoolingStatusId = row.schoolingStatusId;
    EXPECT_EQ(state.schoolStatus(), row.expected);
  }
  AppUserProfile duplicate{base};
  // With two options of the same id the first one wins. The status id is left as the sample
  // profile sets it, so this check depends on that id being 2.
  duplicate.profile.schoolingStatuses = {{2, "First"}, {2, "Second"}};
  EXPECT_EQ(duplicate.schoolStatus(), "First");
}

}  // namespace app_data_cubit_test
