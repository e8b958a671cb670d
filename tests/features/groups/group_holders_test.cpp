// The three group holders as the pages drive them, against the fake service: the states each
// publishes in order and the list requests that went out, for paging, searching, refreshing,
// replies that land late or twice, joins and creates.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "group_fixture.h"

namespace group_holders_test {

// Checks the group holders by turning their states into short texts and comparing whole sequences
// of them. A test sets up a fixture, has the fake service answer with numbered groups, attaches a
// state log and then feeds events to a holder. Where the order of replies matters, use cases are
// held and released one by one. The requests recorded by the service are compared as well, which
// shows pages that were asked for twice or not at all. The log has to be attached before the first
// event, or the opening states are missed.
QString rows(const QList<Group>& groups) {
  if (groups.isEmpty()) return QStringLiteral("none");
  // Just the two end ids are printed, so 22 rows with group 3 joined read "1..22 member 3".
  QString text = QStringLiteral("%1..%2").arg(groups.front().id).arg(groups.back().id);
  QStringList members;
  for (const Group& g : groups)
    if (g.isMember) members << QString::number(g.id);
  if (!members.isEmpty()) text += " member " + members.join(',');
  return text;
}

QString describe(const GroupActionTarget& target) {
  return target.isCreate() ? QStringLiteral("create") : "join " + *target.joinSlug;
}

QString describe(const GroupState& state) {
  return std::visit(
      [](const auto& s) -> QString {
        using T = std::decay_t<decltype(s)>;
        // Each state type needs its own branch, as the lambda has no fallback return after them.
        if constexpr (std::is_same_v<T, GroupInitial>) return "Initial";
        if constexpr (std::is_same_v<T, GroupLoading>) return "Loading";
        if constexpr (std::is_same_v<T, GroupError>) return "Error " + s.message;
        if constexpr (std::is_same_v<T, GroupActionLoading>) return "ActionLoading " + describe(s.target);
        if constexpr (std::is_same_v<T, GroupActionSuccess>)
          return "ActionSuccess " + s.message + " " + describe(s.target);
        if constexpr (std::is_same_v<T, GroupActionFailure>)
          return "ActionFailure " + s.message + " " + describe(s.target);
        if constexpr (std::is_same_v<T, GroupLoaded>) {
          // The parts come in a fixed order that the expected texts repeat: rows, "more", details,
          // page error. In "Loaded 1..22 member 3 more details group-3 member" the first "member"
          // comes from the rows and the last from the open group.
          QString text = "Loaded " + rows(s.groups) + (s.hasMore ? " more" : "");
          if (s.details) text += " details " + s.details->slug + (s.details->isMember ? " member" : "");
          if (s.pageError) text += " pageError " + *s.pageError;
          return text;
        }
      },
      state);
}

// The directory of the fake service: `total` groups with ids from 1, or from 1001 for any
// keyword, a page of 22 at the asked offset; `failing` answers 500.
struct Directory {
  int total = 0;
  // Shared with the handler, so a test can switch failures on and off after serve(), and the
  // handler still works when the Directory was a temporary. It is atomic so that one side may read
  // while the other writes.
  std::shared_ptr<std::atomic<bool>> failing = std::make_shared<std::atomic<bool>>(false);

  void serve(FakeService& service) const {
    service.handle("GET", "/api/groups", [total = total, failing = failing](const RecordedRequest& request) {
      if (*failing) return FakeReply::json(500, R"({"message":"Server down"})");
      const int offset = std::stoi(request.queryValue("offset").value_or("0"));
      const int base = request.queryValue("keyword").value_or("").empty() ? 0 : 1000;
      // With 30 groups, offset 22 leaves 8 rows, and offset 44 would give -14, which the clamp
      // turns into an empty page.
      const int count = std::clamp(total - offset, 0, 22);
      // A keyword search at offset 22 starts at 1000 + 22 + 1 = 1023. Group 99 is sent as featured
      // in every successful reply and lies outside the ids used here for rows, so a holder that
      // showed the wrong list would be noticed.
      return FakeReply::json(200, groupsReply(base + offset + 1, count, {groupJson(99)}));
    });
  }
};

// Each list request as "<offset>" followed by its keyword, if any.
std::vector<std::string> listRequests(const FakeService& service) {
  std::vector<std::string> out;
  for (const RecordedRequest& r : service.requests()) {
    // The path is compared whole, which keeps reads of a single group and joins out of the result.
    if (r.method != "GET" || r.path != "/api/groups") continue;
    std::string text = r.queryValue("offset").value_or("?");
    if (auto keyword = r.queryValue("keyword"); keyword && !keyword->empty()) text += " " + *keyword;
    out.push_back(text);
  }
  return out;
}

struct Pages {
  GroupFixture& f;
  StateLog<GroupBloc> log{*f.groups};

  bool shows(const QString& state) {
    // Polls the current state, so it suits states that last; ones that are quickly replaced are
    // checked through the log.
    return eventually([&] { return describe(f.groups->state()) == state; });
  }
  // Lets the held call number `index` of `useCase` go on once its reply has arrived.
  template <class U>
  bool release(U& useCase, std::size_t index = 0) {
    // A gate with a waiter means that the call has come as far as the hold; opening it earlier
    // would not prove the intended order.
    if (!eventually([&] { return useCase.gates.size() > index && useCase.gates[index]->hasWaiters(); })) return false;
    auto gate = useCase.gates[index];
    // Erasing moves later calls down by one, so an index counts among the calls still held.
    // Releasing 1 and then 0 lets the newer of two go first.
    useCase.gates.erase(useCase.gates.begin() + static_cast<std::ptrdiff_t>(index));
    gate->open();
    return true;
  }
  // The same event serves as first fetch, next page and retry; the holder decides from its own
  // state which offset to ask for.
  void next() { f.groups->add(FetchGroups{}); }
  void search(std::optional<QString> keyword) {
    // The true makes the holder start again at offset 0, with or without a keyword.
    f.groups->add(FetchGroups{std::move(keyword), std::nullopt, true, {}});
  }
  std::vector<std::string> states() const {
    std::vector<std::string> out;
    for (const auto& s : log.states) out.push_back(describe(s).toStdString());
    return out;
  }
};

Group openedGroup(int id) { return GroupModel::fromJson(groupJson(id)); }

struct Script {
  std::string name;
  int total;
  std::function<void(Pages&)> act;
  std::vector<std::string> states;
  std::vector<std::string> requests;
  // Requests under way side by side reach the service in either order.
  bool requestsInAnyOrder = false;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Script.
void PrintTo(const Script& s, std::ostream* out) { *out << s.name; }

std::vector<Script> scripts() {
  return {
      {"AShortFirstPageEndsTheList",
       21,
       [](Pages& p) {
         // 21 rows are one short of a page, which tells the holder that nothing follows.
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..21"));
         // The list's end: no further request.
         p.next();
         EXPECT_FALSE(p.f.groups->pages().isLoading());
       },
       {"Loading", "Loaded 1..21"},
       {"0"}},
      {"AFullPageThenAnEmptyOne",
       22,
       [](Pages& p) {
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22 more"));
         // Exactly 22 rows don't reveal the end, so a second request at offset 22 is needed; its
         // empty page just removes "more".
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22"));
       },
       {"Loading", "Loaded 1..22 more", "Loaded 1..22"},
       {"0", "22"}},
      {"ARefreshStartsAgain",
       50,
       [](Pages& p) {
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22 more"));
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..44 more"));
         p.search(std::nullopt);
         ASSERT_TRUE(p.shows("Loaded 1..22 more"));
       },
       {"Loading", "Loaded 1..22 more", "Loaded 1..44 more", "Loading", "Loaded 1..22 more"},
       {"0", "22", "0"}},
      {"TheNextPageOfASearchRepeatsItsKeyword",
       30,
       [](Pages& p) {
         p.search(QStringLiteral("maths"));
         ASSERT_TRUE(p.shows("Loaded 1001..1022 more"));
         // The event carries no keyword, so the holder has to remember the one from the search.
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1001..1030"));
       },
       {"Loading", "Loaded 1001..1022 more", "Loaded 1001..1030"},
       {"0 maths", "22 maths"}},
      {"AnOlderPageAfterARefreshIsDropped",
       50,
       [](Pages& p) {
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22 more"));
         // Holding starts after the first page, so gate 0 is the page at offset 22 and gate 1 the
         // search.
         p.f.getGroups->holding = true;
         p.next();
         p.search(QStringLiteral("maths"));
         ASSERT_TRUE(p.release(*p.f.getGroups, 1));
         ASSERT_TRUE(p.shows("Loaded 1001..1022 more"));
         ASSERT_TRUE(p.release(*p.f.getGroups, 0));
         p.f.getGroups->holding = false;
         // Ending at 1044 shows that the dropped page neither added rows nor moved the offset of
         // the new search.
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1001..1044 more"));
       },
       {"Loading", "Loaded 1..22 more", "Loading", "Loaded 1001..1022 more", "Loaded 1001..1044 more"},
       {"0", "0 maths", "22", "22 maths"},
       true},
      {"TwoEndOfListSignalsAskOnce",
       50,
       [](Pages& p) {
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22 more"));
         p.f.getGroups->holding = true;
         p.next();
         // The first call is still held, so this second signal must be ignored; the empty gate
         // list below confirms that no other call was waiting.
         p.next();
         ASSERT_TRUE(p.release(*p.f.getGroups));
         ASSERT_TRUE(p.shows("Loaded 1..44 more"));
         EXPECT_TRUE(p.f.getGroups->gates.empty());
       },
       {"Loading", "Loaded 1..22 more", "Loaded 1..44 more"},
       {"0", "22"}},
      {"SetGroupsTempDetailsWhileLoadedKeepsTheRows",
       30,
       [](Pages& p) {
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22 more"));
         // Nothing waits after this, so the new state has to be published before add() returns.
         p.f.groups->add(SetGroupsTempDetails{openedGroup(5)});
       },
       {"Loading", "Loaded 1..22 more", "Loaded 1..22 more details group-5"},
       {"0"}},
      {"SetGroupsTempDetailsWhileLoadingKeepsTheGroupOpen",
       30,
       [](Pages& p) {
         p.f.getGroups->holding = true;
         p.next();
         // The details are published at once with an empty list, and the held reply then adds its
         // rows without closing the group.
         p.f.groups->add(SetGroupsTempDetails{openedGroup(5)});
         ASSERT_TRUE(p.release(*p.f.getGroups));
         ASSERT_TRUE(p.shows("Loaded 1..22 more details group-5"));
       },
       {"Loading", "Loaded none details group-5", "Loaded 1..22 more details group-5"},
       {"0"}},
      {"SetGroupsTemp2DetailsDropsTheListAndTheNextFetchReloads",
       30,
       [](Pages& p) {
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22 more"));
         p.f.groups->add(SetGroupsTemp2Details{openedGroup(5)});
         // With the rows dropped, this asks for offset 0 instead of 22 and publishes Loading
         // again, while the details stay.
         p.next();
         ASSERT_TRUE(p.shows("Loaded 1..22 more details group-5"));
       },
       {"Loading", "Loaded 1..22 more", "Loaded none details group-5", "Loading", "Loaded 1..22 more details group-5"},
       {"0", "0"}},
  };
}

class GroupDirectory : public ::testing::TestWithParam<Script> {};

TEST_P(GroupDirectory, PublishesAndAsksAsExpected) {
  const Script& s = GetParam();
  GroupFixture f;
  f.storeSignedIn();
  Directory{s.total}.serve(f.service);
  Pages p{f};
  // A failed ASSERT inside the script ends just the script, so the comparisons below still run.
  s.act(p);
  EXPECT_EQ(p.states(), s.states);
  std::vector<std::string> requests = listRequests(f.service);
  // Scripts with overlapping requests must list the expected ones in sorted order.
  if (s.requestsInAnyOrder) std::sort(requests.begin(), requests.end());
  EXPECT_EQ(requests, s.requests);
}

// gtest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Groups, GroupDirectory, ::testing::ValuesIn(scripts()),
                         [](const auto& info) { return info.param.name; });

TEST(GroupDirectoryFailures, AFailedFirstPageIsAnErrorAndAFailedNextPageKeepsTheRows) {
  GroupFixture f;
  Directory directory{50};
  directory.serve(f.service);
  Pages p{f};
  *directory.failing = true;
  p.next();
  ASSERT_TRUE(p.shows("Error Server down"));
  *directory.failing = false;
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..22 more"));
  *directory.failing = true;
  // With rows already on screen a failure is attached to them as a page error, whereas the failed
  // first page replaced the whole state.
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..22 more pageError Server down"));
  // The retry at the list's foot asks for the same page again.
  *directory.failing = false;
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..44 more"));
  EXPECT_EQ(p.states(), (std::vector<std::string>{"Loading", "Error Server down", "Loading", "Loaded 1..22 more",
                                                  "Loaded 1..22 more pageError Server down", "Loaded 1..44 more"}));
  EXPECT_EQ(listRequests(f.service), (std::vector<std::string>{"0", "0", "22", "22"}));
}

// The service's record of group 3 after the join: the member now belongs to it.
void joinable(GroupFixture& f, int status, const std::string& reply) {
  f.service.on("POST", "/api/groups/action/group-3", FakeReply::json(status, reply));
  Json joined = groupJson(3);
  joined["is_member"] = true;
  joined["members_count"] = 4;
  // The record has 4 members where the directory row has 3, so a test can tell which reply a row
  // came from. It is also served when the join fails, so an unwanted read would be recorded.
  f.service.on("GET", "/api/groups/group-3", FakeReply::json(200, detailsReply(joined)));
}

TEST(GroupJoin, FromTheDirectoryTheServicesRecordReplacesTheRowEverywhere) {
  GroupFixture f;
  f.storeSignedIn();
  Directory{30}.serve(f.service);
  joinable(f, 200, R"({"data":{"message":"You joined the group"}})");
  Pages p{f};
  f.featured->add(FetchFeaturedGroupEvent{});
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..22 more"));
  // The featured row is there before the join, as the page shows it: a featured list still on its
  // way would arrive with the service's record from before the join.
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<FeaturedGroupsLoaded>(f.featured->state()); }));
  f.groups->add(SetGroupsTempDetails{openedGroup(3)});
  f.groups->add(GroupActionEvent{QStringLiteral("group-3")});
  const bool refreshed = p.shows("Loaded 1..22 member 3 more details group-3 member");
  ASSERT_TRUE(refreshed) << describe(f.groups->state()).toStdString();
  // Two lists follow the success: first the rows as they were, then the same rows with group 3
  // replaced by the record read after the join.
  EXPECT_EQ(p.states(), (std::vector<std::string>{
                            "Loading", "Loaded 1..22 more", "Loaded 1..22 more details group-3",
                            "ActionLoading join group-3", "ActionSuccess You joined the group join group-3",
                            "Loaded 1..22 more details group-3", "Loaded 1..22 member 3 more details group-3 member"}));
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<FeaturedGroupsLoaded>(f.featured->state()); }));
  EXPECT_EQ(rows(std::get<FeaturedGroupsLoaded>(f.featured->state()).groups), "1..22 member 3");
  const auto& loaded = std::get<GroupLoaded>(f.groups->state());
  // Ids start at 1, so index 2 is group 3.
  EXPECT_EQ(loaded.groups[2].membersCount, 4);
}

TEST(GroupJoin, AFailureReturnsToTheListWithoutReadingTheGroup) {
  GroupFixture f;
  f.storeSignedIn();
  Directory{30}.serve(f.service);
  joinable(f, 403, R"({"message":"This group is closed"})");
  Pages p{f};
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..22 more"));
  f.groups->add(GroupActionEvent{QStringLiteral("group-3")});
  // The closing list reads the same as the one before the join, so the number of states is
  // awaited, not the text.
  ASSERT_TRUE(eventually([&] { return p.log.states.size() == 5; }));
  EXPECT_EQ(p.states(),
            (std::vector<std::string>{"Loading", "Loaded 1..22 more", "ActionLoading join group-3",
                                      "ActionFailure This group is closed join group-3", "Loaded 1..22 more"}));
  for (const RecordedRequest& r : f.service.requests()) EXPECT_NE(r.path, "/api/groups/group-3");
}

TEST(GroupJoin, AListThatArrivedMeanwhileIsTheOneShownAfterwards) {
  GroupFixture f;
  f.storeSignedIn();
  Directory{30}.serve(f.service);
  joinable(f, 200, R"({"data":{"message":"Joined"}})");
  Pages p{f};
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..22 more"));
  // Keeps the join's outcome back until the search has replaced the list it started from.
  f.groupAction->holding = true;
  f.groups->add(GroupActionEvent{QStringLiteral("group-3")});
  p.search(QStringLiteral("maths"));
  ASSERT_TRUE(p.shows("Loaded 1001..1022 more"));
  ASSERT_TRUE(p.release(*f.groupAction));
  ASSERT_TRUE(eventually([&] { return p.log.states.size() == 7; }));
  // Group 3 is not in the searched list: the join's fresh record changes nothing there.
  EXPECT_EQ(p.states(), (std::vector<std::string>{"Loading", "Loaded 1..22 more", "ActionLoading join group-3",
                                                  "Loading", "Loaded 1001..1022 more",
                                                  "ActionSuccess Joined join group-3", "Loaded 1001..1022 more"}));
}

TEST(GroupCreate, ItsOutcomeNamesTheCreateAndTheNextFetchStartsAfresh) {
  GroupFixture f;
  f.storeSignedIn();
  Directory{30}.serve(f.service);
  f.service.on("POST", "/api/groups/member/groups", FakeReply::json(200, R"({"data":{"message":"Group created"}})"));
  Pages p{f};
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..22 more"));
  f.groups->add(GroupCreateEvent{QStringLiteral("Maths"), QStringLiteral("Practice"), std::nullopt, GroupType::open,
                                 false, false, std::nullopt});
  // Unlike a join, a create is not followed by a list; this state stays until the next fetch.
  ASSERT_TRUE(p.shows("ActionSuccess Group created create"));
  // A join's listener (the card of group 3) sees nothing of its own here.
  const std::optional<GroupActionTarget> target = groupActionTarget(f.groups->state());
  ASSERT_TRUE(target);
  EXPECT_FALSE(target->isJoinOf(QStringLiteral("group-3")));
  EXPECT_TRUE(target->isCreate());
  p.next();
  ASSERT_TRUE(p.shows("Loaded 1..22 more"));
  EXPECT_EQ(p.states(),
            (std::vector<std::string>{"Loading", "Loaded 1..22 more", "ActionLoading create",
                                      "ActionSuccess Group created create", "Loading", "Loaded 1..22 more"}));
}

TEST(FeaturedGroups, ShowTheDirectorysFirstPageNotTheFeaturedList) {
  GroupFixture f;
  Directory{30}.serve(f.service);
  StateLog<FeaturedGroupBloc> log{*f.featured};
  f.featured->add(FetchFeaturedGroupEvent{});
  ASSERT_TRUE(eventually([&] { return log.states.size() == 2; }));
  EXPECT_TRUE(std::holds_alternative<FeaturedGroupsLoading>(log.states[0]));
  // The featured list would have read "99..99".
  EXPECT_EQ(rows(std::get<FeaturedGroupsLoaded>(log.states[1]).groups), "1..22");
  EXPECT_EQ(listRequests(f.service), (std::vector<std::string>{"0"}));
  EXPECT_FALSE(f.service.requests()[0].queryValue("filter"));
}

TEST(GroupDetails, ALateReplyForAnotherGroupIsDropped) {
  GroupFixture f;
  f.service.on("GET", "/api/groups/group-1", FakeReply::json(200, detailsReply(groupJson(1))));
  f.service.on("GET", "/api/groups/group-2", FakeReply::json(200, detailsReply(groupJson(2))));
  StateLog<GroupDetailsCubit> log{*f.details};
  f.getGroup->holding = true;
  GroupParam first{QStringLiteral("group-1")};
  // A QCoro task starts running when it is called, so group-1 takes gate 0 and group-2 gate 1.
  QCoro::Task<> a = f.details->getGroup(std::move(first));
  GroupParam second{QStringLiteral("group-2")};
  QCoro::Task<> b = f.details->getGroup(std::move(second));
  Pages p{f};
  ASSERT_TRUE(p.release(*f.getGroup, 1));
  ASSERT_TRUE(p.release(*f.getGroup, 0));
  // Both tasks must finish before the log is read, or the late reply might not have been handled
  // yet.
  awaitTask(std::move(a));
  awaitTask(std::move(b));
  ASSERT_EQ(log.states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<GroupDetailsLoading>(log.states[0]));
  EXPECT_EQ(std::get<GroupDetailsLoaded>(log.states[1]).group.slug, "group-2");
  EXPECT_EQ(std::get<GroupDetailsLoaded>(f.details->state()).group.slug, "group-2");
}

}  // namespace group_holders_test
