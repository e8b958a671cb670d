// The three account holders over a scripted repository whose replies the test releases: paging,
// overlapping loads of different lists, and the sign-out reset with a reply still on its way.

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTest>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/session/sign_out_resets.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "features/my_account/presentation/cubit/connection_cubit.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "support/await.h"
#include "support/gate.h"

namespace account_holders_test {

// Drives the member, connection and block holders through ScriptedAccount, so a test decides what
// comes back, when, and in what order. A Rig hands one account to all the use cases; a test fills
// its queues, calls a holder, then compares the published state and the recorded calls. For
// overlaps, the test sets `gate` before the call, keeps the task in `running`, opens the gate and
// awaits the task before it checks the result. Scripts have to be in place before the holder is
// called, because a call takes its answer as it starts.
std::unexpected<Failure> failure(QString message) { return std::unexpected(Failure{std::move(message)}); }

// Answers each call with the next scripted value of its kind (a failure when none is left).
// Calls wait at `gate` while it is set; `calls` names each request in order.
class ScriptedAccount : public MemberAccountRepository {
 public:
  std::vector<std::string> calls;
  // Not owned. A call reads it once as it starts, so setting it to null lets later calls through
  // while those already waiting stay at the gate.
  Gate* gate = nullptr;
  std::deque<Result<QList<Group>>> groups;
  std::deque<Result<QList<OrderEntity>>> orders;
  std::deque<Result<QList<Reminder>>> reminders;
  std::deque<Result<QList<MemberMaterial>>> materials;
  std::deque<Result<QList<BlockedUser>>> blocked;
  std::deque<Result<Connection>> connections;

  QCoro::Task<Result<QList<Group>>> getGroups(qint64 limit, qint64 offset) override {
    return answer(groups, "groups limit=" + std::to_string(limit) + " offset=" + std::to_string(offset));
  }
  QCoro::Task<Result<QList<OrderEntity>>> getOrders() override { return answer(orders, "orders"); }
  QCoro::Task<Result<QList<Reminder>>> getReminders() override { return answer(reminders, "reminders"); }
  QCoro::Task<Result<QList<MemberMaterial>>> getMaterials() override { return answer(materials, "materials"); }
  QCoro::Task<Result<QList<BlockedUser>>> getBlockedUsers() override { return answer(blocked, "blocked"); }
  // The parameters come as following, then followers, but the recorded text puts followers first:
  // getConnections(1, 2) is written as "connections fr=2 fi=1".
  QCoro::Task<Result<Connection>> getConnections(qint64 following, qint64 followers) override {
    return answer(connections, "connections fr=" + std::to_string(followers) + " fi=" + std::to_string(following));
  }
  QCoro::Task<Result<bool>> addFriend(qint64) override { return answer(none, "addFriend"); }
  QCoro::Task<Result<bool>> unFriend(qint64) override { return answer(none, "unFriend"); }
  QCoro::Task<Result<bool>> blocUser(qint64) override { return answer(none, "block"); }
  QCoro::Task<Result<bool>> unBlocUser(qint64) override { return answer(none, "unblock"); }

 private:
  // Stays empty, so the four friend and block actions answer with the "nothing scripted" failure;
  // no test here depends on their success.
  std::deque<Result<bool>> none;

  // The common path of all the overrides. A QCoro::Task runs from the moment it is called up to
  // its first suspension, so the request is recorded and its answer taken from the queue before
  // the caller gets the task back. Answers therefore go out in the order of asking, whatever the
  // order of release, and a test may refill a queue while an earlier call still waits.
  template <class T>
  QCoro::Task<Result<T>> answer(std::deque<Result<T>>& script, std::string call) {
    calls.push_back(std::move(call));
    Result<T> value = failure(QStringLiteral("nothing scripted"));
    if (!script.empty()) {
      value = std::move(script.front());
      script.pop_front();
    }
    // Kept in a local because the test may set `gate` to null while this call is suspended.
    Gate* waitAt = gate;
    if (waitAt) co_await waitAt->wait();
    co_return value;
  }
};

// Ids run upwards from firstId, so a test can tell pages apart: groups(5, 23) gives 23 to 27.
QList<Group> groups(int count, int firstId = 1) {
  QList<Group> rows;
  for (int i = 0; i < count; ++i) {
    Group group;
    group.id = firstId + i;
    rows.push_back(group);
  }
  return rows;
}

QList<OrderEntity> orders(std::initializer_list<const char*> codes) {
  QList<OrderEntity> rows;
  for (const char* code : codes) {
    OrderEntity order;
    order.orderCode = QString::fromLatin1(code);
    rows.push_back(order);
  }
  return rows;
}

QList<FFriend> friends(std::initializer_list<qint64> ids) {
  QList<FFriend> rows;
  for (qint64 id : ids) {
    FFriend row;
    row.id = id;
    rows.push_back(row);
  }
  return rows;
}

// `more` decides whether a next-page link is present; its text is a mere marker. Without it the
// page counts as the last of its list.
FriendsData page(qint64 current, std::initializer_list<qint64> ids, bool more) {
  return FriendsData{20, current, more ? std::optional<QString>(QStringLiteral("next")) : std::nullopt, friends(ids)};
}

// One account stands behind all three holders, so `calls` shows their requests in a single
// sequence. The holders are built but load nothing until a test asks them to.
struct Rig {
  std::shared_ptr<ScriptedAccount> account = std::make_shared<ScriptedAccount>();
  std::shared_ptr<MemberAccountCubit> member = std::make_shared<MemberAccountCubit>(
      std::make_shared<GetAccountGroups>(account), std::make_shared<GetAccountMaterials>(account),
      std::make_shared<GetAccountOrders>(account), std::make_shared<GetAccountReminders>(account));
  std::shared_ptr<ConnectionCubit> connection =
      std::make_shared<ConnectionCubit>(std::make_shared<GetConnections>(account));
  std::shared_ptr<BlockCubit> block =
      std::make_shared<BlockCubit>(std::make_shared<GetBlockedUsers>(account), std::make_shared<UnBlockUser>(account),
                                   std::make_shared<BlockUser>(account));
  // Tasks left waiting at a gate, kept until the test ends.
  std::vector<QCoro::Task<>> running;
};

std::vector<qint64> ids(const QList<Group>& rows) {
  std::vector<qint64> out;
  for (const Group& g : rows) out.push_back(g.id);
  return out;
}

std::vector<qint64> ids(const FriendsData& data) {
  std::vector<qint64> out;
  for (const FFriend& f : data.data) out.push_back(f.id);
  return out;
}

// The second page has 5 rows, fewer than the 22 asked for, and that marks the end: 22 + 5 = 27
// groups, with id 23 at index 22. The third call must not reach the repository, which also leaves
// groups(3, 90) in the queue for the refresh further down.
TEST(MemberAccountCubit, PagesGroupsTwentyTwoAtATimeUntilAShortPage) {
  Rig rig;
  rig.account->groups = {groups(22), groups(5, 23), groups(3, 90)};
  awaitTask(rig.member->getGroups());
  EXPECT_EQ(rig.member->offset(), 22);
  awaitTask(rig.member->getGroups());
  awaitTask(rig.member->getGroups());  // past the end: nothing is asked
  EXPECT_EQ(rig.account->calls, (std::vector<std::string>{"groups limit=22 offset=0", "groups limit=22 offset=22"}));
  EXPECT_EQ(rig.member->current().groups.size(), 27);
  EXPECT_EQ(rig.member->current().groups[22].id, 23);
  EXPECT_TRUE(rig.member->current().hasReachedMax);
  EXPECT_EQ(rig.member->current().status, Status::success);

  // A refresh starts again at 0 and first shows an empty list.
  std::vector<MemberAccountInitial> published;
  // Declared after `published`, so it is destroyed first and the connection ends before the vector
  // that the lambda writes to is gone.
  QObject context;
  QObject::connect(rig.member.get(), &StateNotifier::changed, &context,
                   [&] { published.push_back(rig.member->current()); });
  awaitTask(rig.member->getGroups(true));
  // Two changes and no more: the emptied list as the refresh starts, then the reply with ids 90 to
  // 92.
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[0].status, Status::initial);
  EXPECT_TRUE(published[0].groups.isEmpty());
  EXPECT_EQ(rig.account->calls.back(), "groups limit=22 offset=0");
  EXPECT_EQ(ids(published[1].groups), (std::vector<qint64>{90, 91, 92}));
}

// With the first request held at the gate, a plain call is discarded while a refresh is
// remembered. That gives two requests for three calls, both at offset 0. The final ids are 50 to
// 53 alone, so the refresh replaces the 22 groups of the first reply and does not append to them.
TEST(MemberAccountCubit, OneGroupsRequestAtATimeAndAWaitingRefreshRunsAfterIt) {
  Rig rig;
  Gate gate;
  rig.account->gate = &gate;
  rig.account->groups = {groups(22), groups(4, 50)};
  rig.running.push_back(rig.member->getGroups());
  rig.running.push_back(rig.member->getGroups());      // dropped: a page is on its way
  rig.running.push_back(rig.member->getGroups(true));  // waits for the running request
  EXPECT_EQ(rig.account->calls.size(), 1u);
  // Cleared before the gate opens, so the remembered refresh, which starts once the first request
  // is over, does not stop there too.
  rig.account->gate = nullptr;
  gate.open();
  for (QCoro::Task<>& task : rig.running) awaitTask(std::move(task));
  // A request is recorded when it starts, so two calls alone would not prove that the second reply
  // has reached the state; isFetching() has to be false as well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.account->calls.size() == 2 && !rig.member->isFetching(); }));
  EXPECT_EQ(rig.account->calls, (std::vector<std::string>{"groups limit=22 offset=0", "groups limit=22 offset=0"}));
  EXPECT_EQ(ids(rig.member->current().groups), (std::vector<qint64>{50, 51, 52, 53}));
}

// Both group loads are refreshes. Three rows are already a short page, so a plain second call
// would ask nothing and the scripted failure would stay unread. A refresh shows an empty list
// first, so finding ids 1 to 3 at the end means the failure brought the earlier list back.
TEST(MemberAccountCubit, AFailureKeepsTheListShownBeforeIt) {
  Rig rig;
  rig.account->groups = {groups(3), failure(QStringLiteral("No internet connection"))};
  rig.account->orders = {orders({"C-1042"}), failure(QStringLiteral("Unexpected Error"))};
  awaitTask(rig.member->getGroups(true));
  awaitTask(rig.member->getOrders());
  awaitTask(rig.member->getGroups(true));
  awaitTask(rig.member->getOrders());
  EXPECT_EQ(rig.member->current().status, Status::failure);
  EXPECT_EQ(ids(rig.member->current().groups), (std::vector<qint64>{1, 2, 3}));
  EXPECT_EQ(rig.member->current().orders, orders({"C-1042"}));
}

// The orders request starts first and ends last. Its reply has to be merged into the state as it
// is on arrival; merged into the state from when it was asked, it would wipe out the materials
// loaded in between.
TEST(MemberAccountCubit, OverlappingLoadsOfDifferentListsKeepEachOther) {
  Rig rig;
  Gate gate;
  rig.account->gate = &gate;
  rig.account->orders = {orders({"PAY-C-7"})};
  rig.account->materials = {QList<MemberMaterial>{MemberMaterial{1, "Notes", "notes.pdf"}}};
  rig.running.push_back(rig.member->getOrders());
  // Only the materials call passes freely; the orders call is already waiting at the gate.
  rig.account->gate = nullptr;
  awaitTask(rig.member->getAccountMaterials());
  gate.open();
  awaitTask(std::move(rig.running.back()));
  EXPECT_EQ(rig.member->current().orders, orders({"PAY-C-7"}));
  EXPECT_EQ(rig.member->current().materials, (QList<MemberMaterial>{MemberMaterial{1, "Notes", "notes.pdf"}}));
}

// A reply carries a page of both lists, but loading more of one must take only its own. The second
// reply adds followers 3 and 4, while its 99 is ignored and following stays at 7. The recorded
// calls show that just the page number of the list being extended goes up.
TEST(ConnectionCubit, LoadsMoreOfOneListAndKeepsItOnFailure) {
  Rig rig;
  rig.account->connections = {Connection{page(1, {1, 2}, true), page(1, {7}, true)},
                              Connection{page(2, {3, 4}, false), page(1, {99}, true)},
                              failure(QStringLiteral("No internet connection"))};
  awaitTask(rig.connection->getConnections());
  awaitTask(rig.connection->loadMoreFollowers());
  // A copy, since it is compared with the holder's state after the next load.
  const ConnectionInitial afterFollowers = rig.connection->current();
  EXPECT_EQ(afterFollowers.frPage, 2);
  EXPECT_EQ(afterFollowers.fiPage, 1);
  EXPECT_EQ(ids(afterFollowers.follower), (std::vector<qint64>{1, 2, 3, 4}));
  EXPECT_FALSE(afterFollowers.follower.nextPageUrl.has_value());
  EXPECT_FALSE(afterFollowers.hasMore);
  EXPECT_EQ(ids(afterFollowers.following), (std::vector<qint64>{7}));

  // Page 2 of following is asked for and fails. Comparing the whole state shows that only the
  // error message differs: fiPage is still 1.
  awaitTask(rig.connection->loadMoreFollowing());
  EXPECT_EQ(rig.connection->current(),
            afterFollowers.copyWith({.errorMessage = QStringLiteral("No internet connection")}));
  EXPECT_EQ(rig.account->calls,
            (std::vector<std::string>{"connections fr=1 fi=1", "connections fr=2 fi=1", "connections fr=2 fi=2"}));
}

// Neither load waits for the other. The first reply is for followers, so 3 is kept and 70 ignored;
// the second is for following, so 8 is kept and 50 ignored. Both page numbers reach 2 although the
// requests overlapped.
TEST(ConnectionCubit, OverlappingLoadMoresOfBothListsKeepBoth) {
  Rig rig;
  Gate gate;
  rig.account->gate = &gate;
  rig.account->connections = {Connection{page(2, {3}, true), page(1, {70}, true)},
                              Connection{page(1, {50}, true), page(2, {8}, true)}};
  rig.running.push_back(rig.connection->loadMoreFollowers());
  rig.running.push_back(rig.connection->loadMoreFollowing());
  gate.open();
  for (QCoro::Task<>& task : rig.running) awaitTask(std::move(task));
  const ConnectionInitial& state = rig.connection->current();
  EXPECT_EQ(ids(state.follower), (std::vector<qint64>{3}));
  EXPECT_EQ(ids(state.following), (std::vector<qint64>{8}));
  EXPECT_EQ(state.frPage, 2);
  EXPECT_EQ(state.fiPage, 2);
  EXPECT_FALSE(state.isLoadingMore);
}

// Collects the state at each change, so the loading step before both answers is checked as well as
// the answers. The second load goes through loading again before its error, although a list was
// held.
TEST(BlockCubit, ReadsTheBlockedListOrItsFailure) {
  Rig rig;
  BlockedUser blocked{901, 1733011200, User{}};
  blocked.targetUser.userId = 62;
  rig.account->blocked = {QList<BlockedUser>{blocked}, failure(QStringLiteral("Forbidden"))};
  std::vector<BlockState> states;
  QObject context;
  QObject::connect(rig.block.get(), &StateNotifier::changed, &context, [&] { states.push_back(rig.block->state()); });
  awaitTask(rig.block->getBlockedUser());
  awaitTask(rig.block->getBlockedUser());
  EXPECT_EQ(states, (std::vector<BlockState>{BlockUserLoading{}, BlockUserLoaded{{blocked}}, BlockUserLoading{},
                                             BlockUserError{"Forbidden"}}));
}

// Sign-out with a request of each holder on its way: every holder is back in its first state at
// once, and the late reply (a success or the offline failure) leaves it there.
TEST(AccountHolders, SignOutDropsTheMembersListsAndTheLateReplies) {
  const std::vector<std::pair<const char*, bool>> rows{{"the reply arrives", true}, {"offline", false}};
  for (const auto& [name, succeeds] : rows) {
    SCOPED_TRACE(name);
    Rig rig;
    SignOutResets resets;
    // The lambdas hold plain pointers. The Rig owns the holders and is declared before `resets`,
    // so it outlives them.
    resets.add(rig.member.get(), [holder = rig.member.get()] { holder->reset(); });
    resets.add(rig.connection.get(), [holder = rig.connection.get()] { holder->reset(); });
    resets.add(rig.block.get(), [holder = rig.block.get()] { holder->reset(); });
    // A bare std::unexpected converts to a Result of whatever type, so this one value can script
    // groups, connections and blocked users alike.
    const auto offline = failure(QStringLiteral("No internet connection"));
    // Loaded before the gate is set, so the reset has something to clear: 22 groups, an offset of
    // 22 and one order.
    rig.account->groups = {groups(22)};
    awaitTask(rig.member->getGroups());
    rig.account->orders = {orders({"C-1042"})};
    awaitTask(rig.member->getOrders());
    Gate gate;
    rig.account->gate = &gate;
    if (succeeds) {
      // A full second page, ids 23 to 44: if the late reply were taken in, both the groups and the
      // offset would show it.
      rig.account->groups = {groups(22, 23)};
      rig.account->connections = {Connection{page(1, {1}, true), page(1, {2}, true)}};
      rig.account->blocked = {QList<BlockedUser>{BlockedUser{}}};
    } else {
      rig.account->groups = {offline};
      rig.account->connections = {offline};
      rig.account->blocked = {offline};
    }
    rig.running.push_back(rig.member->getGroups());
    rig.running.push_back(rig.connection->getConnections());
    rig.running.push_back(rig.block->getBlockedUser());

    resets.run();
    // Checked twice: straight after the reset, with the replies still at the gate, and again once
    // they have come in. isFetching() must be false even the first time, since a holder that still
    // counted itself busy would drop the next plain load.
    const auto first = [&] {
      EXPECT_EQ(rig.member->current(), MemberAccountInitial{});
      EXPECT_EQ(rig.member->offset(), 0);
      EXPECT_FALSE(rig.member->isFetching());
      EXPECT_EQ(rig.connection->current(), ConnectionInitial{});
      EXPECT_EQ(rig.block->state(), BlockState(BlockInitial{}));
    };
    first();
    gate.open();
    // Awaiting the tasks makes sure the late replies have been handled before the second check;
    // without it the check could pass too early.
    for (QCoro::Task<>& task : rig.running) awaitTask(std::move(task));
    first();
  }
}

}  // namespace account_holders_test
