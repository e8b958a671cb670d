// The activity holder as the profile and activities pages drive it, with replies held and let go
// in a chosen order: each view reads only its own member's counters and its own list.
#include <gtest/gtest.h>

#include "activity_fixture.h"
#include "support/settle.h"

namespace user_activity_bloc_test {

// Names two of the six counters; the absent ones read as zero, which gives ActivityStat{1, 0, 0,
// 5, 0, 0}.
const std::string kStatA = R"({"data":{"activity_stats":{"total_news":1,"total_exams":5}}})";

// Member 1 has counters and lists, member 2 only a failure. Each filled list has one entry with an
// id of its own (8 for the comment, 3 for the news), so the id tells which reply a view is
// showing.
struct Script : ActivityFixture {
  Script() {
    service.on("GET", "/api/members/v2/activity-stats/1", FakeReply::json(200, kStatA));
    service.on("GET", "/api/members/v2/activity-stats/2", FakeReply::json(404, R"({"message":"No such member"})"));
    service.on("GET", "/api/members/v2/activities/1/comment", FakeReply::json(200, listReply({commentRow(8)})));
    service.on("GET", "/api/members/v2/activities/1/blog_new_post", FakeReply::json(200, listReply({newsRow(3)})));
    service.on("GET", "/api/members/v2/activities/1/faq_new_post", FakeReply::json(200, listReply({})));
    service.on("GET", "/api/members/v2/activities/1/cbt_exam_completed", FakeReply::json(500, R"({"message":"Down"})"));
    // Set before a test adds its first event, so that even the first call stops at a gate.
    getStat->holding = getActivities->holding = true;
  }
  // Lets the held call number `index` (in the order they were made) go on once its reply came.
  template <class U>
  bool release(U& useCase, std::size_t index) {
    // The size is checked first because gates grows as calls are made, and indexing past its end
    // is undefined. Waiting for a waiter as well means the reply is in and its coroutine is parked
    // at the gate, so opening it lets exactly that reply go on. False means the wait ran out.
    if (!eventually([&] { return useCase.gates.size() > index && useCase.gates[index]->hasWaiters(); })) return false;
    useCase.gates[index]->open();
    return true;
  }
  const UserActivityInitial& now() const { return bloc->current(); }
  // A single look at the holder's state, meant for polling with eventually(). The free settled()
  // that some tests call is a different function.
  bool settled() const { return !now().isLoading(); }
};

// Adds up the ids of comments and news; other kinds add nothing. The lists in these tests have at
// most one such entry, so the sum is that entry's id, and 0 means none.
qint64 ids(const ActivityList& entries) {
  qint64 sum = 0;
  for (const auto& e : entries) {
    if (auto c = std::dynamic_pointer_cast<const CommentActivity>(e)) sum += c->id;
    if (auto n = std::dynamic_pointer_cast<const NewsActivity>(e)) sum += n->id;
  }
  return sum;
}

TEST(UserActivityScript, AnotherMembersCountersNeverShowAndTheirFailureIsTheirOwn) {
  Script s;
  s.bloc->add(FetchUserStat{1});
  ASSERT_TRUE(s.release(*s.getStat, 0));
  ASSERT_TRUE(eventually([&] { return s.settled(); }));
  EXPECT_EQ(s.now().statFor(1), (ActivityStat{1, 0, 0, 5, 0, 0}));

  s.bloc->add(FetchUserStat{2});
  // While member 2's counters are on their way, member 2's tiles show 0, not member 1's figures.
  EXPECT_TRUE(s.now().statLoadingFor(2));
  EXPECT_FALSE(s.now().statLoadingFor(1));
  EXPECT_EQ(s.now().statFor(2), ActivityStat{});
  // Gates are numbered over the whole script, not per member, so member 2's first request is
  // number 1.
  ASSERT_TRUE(s.release(*s.getStat, 1));
  ASSERT_TRUE(eventually([&] { return s.settled(); }));
  EXPECT_EQ(s.now().statFor(2), ActivityStat{});
  EXPECT_EQ(s.now().statErrorFor(2), "No such member");
  EXPECT_EQ(s.now().statErrorFor(1), "");
}

TEST(UserActivityScript, AnOlderMembersLateCountersAreDropped) {
  Script s;
  s.bloc->add(FetchUserStat{1});
  s.bloc->add(FetchUserStat{2});
  // The newer request is let go first, and member 2's failure ends the wait. Only then does member
  // 1's older reply go on.
  ASSERT_TRUE(s.release(*s.getStat, 1));
  ASSERT_TRUE(eventually([&] { return !s.now().statLoading; }));
  ASSERT_TRUE(s.release(*s.getStat, 0));
  // A dropped reply changes nothing that could be polled for, so the test lets things settle
  // before it checks. Had the reply been kept, statFor(1) would show 1 and 5 instead of zeros.
  ASSERT_TRUE(settled());
  EXPECT_EQ(s.now().statFor(1), ActivityStat{});
  EXPECT_EQ(s.now().statErrorFor(2), "No such member");
  EXPECT_FALSE(s.now().statLoading);
}

TEST(UserActivityScript, TwoKindsAnsweredOutOfOrderEachKeepsItsOwnList) {
  Script s;
  s.bloc->add(FetchUserActivities{1, "comment"});
  s.bloc->add(FetchUserActivities{1, "blog_new_post"});
  // Number 1 is the news request, made second and answered first.
  ASSERT_TRUE(s.release(*s.getActivities, 1));
  ASSERT_TRUE(eventually([&] { return !s.now().activitiesLoadingFor(1, "blog_new_post"); }));
  // The comments are still on their way: their tab waits, the news tab has its own list.
  EXPECT_TRUE(s.now().activitiesLoadingFor(1, "comment"));
  EXPECT_EQ(ids(s.now().activitiesFor(1, "blog_new_post")), 3);
  ASSERT_TRUE(s.release(*s.getActivities, 0));
  ASSERT_TRUE(eventually([&] { return s.settled(); }));
  EXPECT_EQ(ids(s.now().activitiesFor(1, "comment")), 8);
  // Asked again after the comments came, to show that their arrival did not replace the news list.
  // The next line shows that the member is part of the key too.
  EXPECT_EQ(ids(s.now().activitiesFor(1, "blog_new_post")), 3);
  EXPECT_TRUE(s.now().activitiesFor(2, "blog_new_post").isEmpty());
}

TEST(UserActivityScript, AnEarlierRequestOfTheSameListIsDropped) {
  Script s;
  s.service.on("GET", "/api/members/v2/activities/1/comment", FakeReply::json(200, listReply({commentRow(8)})));
  s.bloc->add(FetchUserActivities{1, "comment"});
  // The first reply has come and waits; the second request gets another list.
  ASSERT_TRUE(
      eventually([&] { return s.getActivities->gates.size() == 1 && s.getActivities->gates[0]->hasWaiters(); }));
  // The first request already has its reply with comment 8, so the changed route reaches only the
  // second request, which gets comment 5.
  s.service.on("GET", "/api/members/v2/activities/1/comment", FakeReply::json(200, listReply({commentRow(5)})));
  s.bloc->add(FetchUserActivities{1, "comment"});
  ASSERT_TRUE(s.release(*s.getActivities, 1));
  ASSERT_TRUE(eventually([&] { return s.settled(); }));
  // Lets the older reply go on after the newer one has been stored; if it were accepted, the sum
  // below would be 8, not 5.
  ASSERT_TRUE(s.release(*s.getActivities, 0));
  ASSERT_TRUE(settled());
  EXPECT_EQ(ids(s.now().activitiesFor(1, "comment")), 5);
  EXPECT_TRUE(s.settled());
}

TEST(UserActivityScript, AListsFailureOutlivesACounterReplyAndTheCountersStillLoad) {
  Script s;
  s.bloc->add(FetchUserActivities{1, "cbt_exam_completed"});
  s.bloc->add(FetchUserStat{1});
  ASSERT_TRUE(s.release(*s.getActivities, 0));
  // The list's reply does not end the counters' wait.
  ASSERT_TRUE(eventually([&] { return !s.now().activitiesLoadingFor(1, "cbt_exam_completed"); }));
  EXPECT_TRUE(s.now().statLoadingFor(1));
  ASSERT_TRUE(s.release(*s.getStat, 0));
  ASSERT_TRUE(eventually([&] { return s.settled(); }));
  // Checked only after the counters have landed, so it proves that storing them leaves the list's
  // message in place.
  EXPECT_EQ(s.now().activitiesErrorFor(1, "cbt_exam_completed"), "Down");
  EXPECT_EQ(s.now().statFor(1).total_exams, 5);
  EXPECT_EQ(s.now().statErrorFor(1), "");
}

TEST(UserActivityScript, AnEmptyListIsNoFailure) {
  Script s;
  s.bloc->add(FetchUserActivities{1, "faq_new_post"});
  // Holds straight after add(), with no wait between: the loading mark is set before the reply is
  // let go.
  EXPECT_TRUE(s.now().activitiesLoadingFor(1, "faq_new_post"));
  ASSERT_TRUE(s.release(*s.getActivities, 0));
  ASSERT_TRUE(eventually([&] { return s.settled(); }));
  // activitiesFor() is also empty for a list nobody asked for, so only the key's presence shows
  // that this one was loaded and found empty.
  EXPECT_TRUE(s.now().lists.contains(ActivityKey{1, "faq_new_post"}));
  EXPECT_TRUE(s.now().activitiesFor(1, "faq_new_post").isEmpty());
  EXPECT_FALSE(s.now().activitiesLoadingFor(1, "faq_new_post"));
  EXPECT_EQ(s.now().activitiesErrorFor(1, "faq_new_post"), "");
}

TEST(UserActivityScript, ASignOutDropsTheRepliesInFlight) {
  Script s;
  s.bloc->add(FetchUserStat{1});
  s.bloc->add(FetchUserActivities{1, "comment"});
  // Makes sure both calls are under way before the reset; otherwise there might be no reply in
  // flight to drop.
  ASSERT_TRUE(eventually([&] { return s.getStat->gates.size() == 1 && s.getActivities->gates.size() == 1; }));
  s.bloc->reset();
  EXPECT_EQ(s.now(), UserActivityInitial{});
  // The gates outlast the reset, so both old replies still run on into the cleared holder.
  ASSERT_TRUE(s.release(*s.getStat, 0));
  ASSERT_TRUE(s.release(*s.getActivities, 0));
  ASSERT_TRUE(settled());
  // Compares the whole state, so a leftover loading mark or message would fail as well as a stored
  // figure or list.
  EXPECT_EQ(s.now(), UserActivityInitial{});
}

}  // namespace user_activity_bloc_test
