// The friends page and the member's groups page over real HTTP against the demo member-account
// routes: the follow buttons and the totals, the end entries and paging, a follow's reloads and a
// late totals reply; the review statuses, the groups' paging, deletions that succeed or are
// refused, and the way into a group. Both pages are saved in both looks to <build>/screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "fake_service/member_account_routes.h"
#include "features/auth/auth_fixture.h"
#include "features/groups/data/datasources/group_remote_datasource_impl.h"
#include "features/groups/data/repositories/group_repository_impl.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/cubit/connection_cubit.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/my_account/presentation/pages/friends_page.h"
#include "features/my_account/presentation/pages/groups_page.h"
#include "features/my_account/presentation/widgets/friend_request_list.h"
#include "features/my_account/presentation/widgets/group_list.h"
#include "features/my_account/presentation/widgets/performance_card.h"
#include "features/my_account/presentation/widgets/user_list.h"
#include "more_frame_window.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/page_rig.h"
#include "support/planted_text.h"

namespace friends_groups_test {

using Json = nlohmann::ordered_json;

// Builds one member row as the service sends it. The name and the image are Json values, not
// strings, so that a test can pass nullptr and get a JSON null: member(12, nullptr, nullptr) has
// user_id 12 and username "m12" but neither a display name nor a picture.
Json member(int id, Json name, Json image) {
  return Json{{"id", id},
              {"user_id", id},
              {"first_name", "M"},
              {"last_name", std::to_string(id)},
              {"display_name", name},
              {"username", "m" + std::to_string(id)},
              {"image", image}};
}

// Describes one follow: the sender follows the target. The id joins both numbers, so the two
// directions between the same members stay apart: 11 following 70 gives 11070, and 70 following 11
// gives 70011. Both users are embedded, because the followers list shows the sender and the
// following list shows the target.
Json relation(int sender, int target, Json senderUser, Json targetUser) {
  return Json{{"id", sender * 1000 + target}, {"sender_user_id", sender}, {"target_user_id", target}, {"status", 1},
              {"sender_user", senderUser},    {"target_user", targetUser}};
}

// Wraps rows as one page of a paged reply. A null next_page_url is what marks the last page. The
// total is just the number of rows given, so it is kept apart from the totals that serveStat()
// sends.
Json list(Json rows, bool more) {
  return Json{{"data", rows},
              {"current_page", 1},
              {"total", rows.size()},
              {"next_page_url", more ? Json("/api/members/follower-following?fr_page=2") : Json(nullptr)}};
}

// The nested braces matter: a list of pairs that start with a string becomes a JSON object, so the
// groups end up under data.groups and not in an array.
FakeReply groupsReply(const Json& groups) {
  return FakeReply::json(200, Json{{"status", 1}, {"data", {{"groups", groups}}}}.dump());
}

// Gives each test a signed-in fixture, a fake service and one set of cubits that lives as long as
// the test. A test first sets the service's replies, then calls open(), because the page asks for
// its data as soon as it is shown. The cubits outlive each window, so their state carries over
// when a test opens a second page.
class FriendsGroupsTest : public ::testing::Test {
 protected:
  FriendsGroupsTest() { f.storeSignedIn(); }
  // The window is closed while the router, the cubits and the service are still alive, since
  // members are destroyed only after this body has run.
  ~FriendsGroupsTest() override { close(); }

  // A fresh router each time, as the program has one for its window.
  void open(const char* route) {
    // The old window was made on the old router, so it has to go before router_ is replaced below.
    close();
    router_ = moreFrameRouter({"HomePage", "UserProfile", "GroupMainPageDesktop"});
    registerFriendsPage(*router_);
    registerGroupsPage(*router_);
    // The providers hand out the fixture's own cubits, so what a test reads from connections,
    // account, action or groups is the very state the page works on.
    window_ = windowOnRoute(
        *router_,
        {Provider::of<ConnectionCubit>([this] { return connections; }),
         Provider::of<MemberAccountCubit>([this] { return account; }),
         Provider::of<ActionCubit>([this] { return action; }), Provider::of<GroupBloc>([this] { return groups; })},
        route);
  }
  // Also runs when there is nothing to close: at the first open(), where window_ is still null,
  // and from the destructor after a test has closed its window itself.
  void close() { closeFrame(window_); }

  // Gives null when the shown page is of another type. The tests assert on it before use, and the
  // looks test uses the null to tell which of the two pages is open.
  template <class Page>
  Page* page() const {
    return shownPage<Page>(window_.get());
  }
  QString snack() const { return snackMessage(); }
  // Counts the requests recorded so far at a path, whatever their query, so the first and second
  // page of a list count together. The number only grows until the service's requests are cleared;
  // tests that look for a reload therefore compare it with a count taken earlier.
  std::size_t sent(const std::string& method, const std::string& path) const {
    return requestsAt(f.service, method, path).size();
  }
  // The rows built so far of a tab, by their names.
  static QList<UserList*> rowsOf(QWidget* tab) {
    QList<UserList*> rows;
    // isHidden() asks about the row itself. isVisible() would also be false for good rows in the
    // tab that is not on top.
    for (UserList* row : tab->findChildren<UserList*>())
      if (!row->isHidden()) rows << row;
    return rows;
  }
  // Returns the first match, or null if no such row has been built yet. An empty name finds a
  // member whose display_name was null.
  static UserList* rowNamed(QWidget* tab, const QString& name) {
    for (UserList* row : rowsOf(tab))
      if (row->data().name == name) return row;
    return nullptr;
  }
  // Both lists travel in one reply, so once one tab has its rows the other has them too.
  void serveConnections(const Json& follower, const Json& following) {
    f.service.on(
        "GET", "/api/members/follower-following",
        FakeReply::json(200, Json{{"status", 1}, {"data", {{"follower", follower}, {"following", following}}}}.dump()));
  }
  // The totals have an endpoint of their own, so a test can make them differ from the number of
  // rows served.
  void serveStat(int followers, int following) {
    f.service.on(
        "GET", "/api/members/friends-stat",
        FakeReply::json(
            200,
            Json{{"status", 1}, {"data", {{"follower_count", followers}, {"following_count", following}}}}.dump()));
  }

  // Declared first, so it is built before everything below and destroyed last: the group data
  // source is made from f.session, and all requests go to f.service.
  AuthFixture f;
  // One repository serves the connections, account and action cubits.
  std::shared_ptr<MemberAccountRepositoryImpl> repository =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  std::shared_ptr<ConnectionCubit> connections =
      std::make_shared<ConnectionCubit>(std::make_shared<GetConnections>(repository));
  std::shared_ptr<MemberAccountCubit> account = std::make_shared<MemberAccountCubit>(
      std::make_shared<GetAccountGroups>(repository), std::make_shared<GetAccountMaterials>(repository),
      std::make_shared<GetAccountOrders>(repository), std::make_shared<GetAccountReminders>(repository));
  std::shared_ptr<ActionCubit> action =
      std::make_shared<ActionCubit>(std::make_shared<AddFriend>(repository), std::make_shared<UnFriend>(repository));
  std::shared_ptr<GroupRepository> groupRepository =
      std::make_shared<GroupRepositoryImpl>(std::make_shared<GroupRemoteDatasourceImpl>(f.session));
  // Kept as a member because GroupBloc and the FeaturedGroupBloc inside it share this one use
  // case.
  std::shared_ptr<GetGroups> getGroups = std::make_shared<GetGroups>(groupRepository);
  std::shared_ptr<GroupBloc> groups = std::make_shared<GroupBloc>(
      std::make_shared<CreateGroup>(groupRepository), std::make_shared<GetGroup>(groupRepository), getGroups,
      std::make_shared<GroupAction>(groupRepository), std::make_shared<FeaturedGroupBloc>(getGroups));
  // Declared before window_, and so destroyed after it: the window must not outlive the router it
  // was opened on.
  std::unique_ptr<AppRouter> router_;
  std::unique_ptr<QWidget> window_;
};

// --- Friends ---

TEST_F(FriendsGroupsTest, FollowButtonsCountsAndPicturesComeFromTheirOwnSources) {
  // Followers 11 (followed back) and 12 (not, no name, no picture); the totals say 7 and 4.
  const Json me = member(70, "Ada", "ada.png");
  // Member 11 stands in both lists, as the sender of 11 to 70 and as the target of 70 to 11. That
  // second entry is the only sign in the served data that 11 is followed back; 12 has none, so its
  // button must offer "Follow".
  serveConnections(list(Json::array({relation(11, 70, member(11, "Bola", "b.png"), me),
                                     relation(12, 70, member(12, nullptr, nullptr), me)}),
                        false),
                   list(Json::array({relation(70, 11, me, member(11, "Bola", "b.png"))}), false));
  // The lists hold two rows and one row and give those as their own totals. With 7 and 4 here, a
  // tab count taken from the lists would fail the test.
  serveStat(7, 4);
  open("account-friends");
  FriendsPage* friends = page<FriendsPage>();
  ASSERT_NE(friends, nullptr);
  ASSERT_TRUE(eventually([&] { return rowsOf(friends->followers()).size() == 2; }));
  // Waited for separately from the rows, because the totals and the lists are two requests whose
  // replies may come in either order.
  ASSERT_TRUE(eventually([&] { return friends->tabBar()->tabCount(0) == std::optional<int>(7); }));
  // Needs no wait of its own: both numbers come in the reply that has just been seen.
  EXPECT_EQ(friends->tabBar()->tabCount(1), std::optional<int>(4));
  EXPECT_EQ(friends->tabBar()->tabText(0), "Followers");
  EXPECT_EQ(friends->tabBar()->tabText(1), "Following");

  UserList* bola = rowNamed(friends->followers(), "Bola");
  ASSERT_NE(bola, nullptr);
  EXPECT_EQ(bola->button()->text(), "Unfollow");
  // The button's width depends on its label, so a row that changes state must change both
  // together.
  EXPECT_EQ(bola->button()->width(), UserList::kUnfollowWidth);
  UserList* nameless = rowNamed(friends->followers(), "");
  ASSERT_NE(nameless, nullptr);
  EXPECT_EQ(nameless->data().id, 12);
  EXPECT_EQ(nameless->button()->text(), "Follow");
  EXPECT_EQ(nameless->button()->width(), UserList::kFollowWidth);
  // A member without a photo is shown the service's placeholder, never the bare folder.
  EXPECT_EQ(nameless->picture()->url(), NetworkImage::storageUrl(QStringLiteral("members"), QString()));
  // The check above compares with the result of the same function, so it would still pass if
  // storageUrl() itself gave the bare folder. This one would not.
  EXPECT_FALSE(nameless->picture()->url().path().endsWith("/storage/members/"));
  EXPECT_TRUE(bola->picture()->url().path().endsWith("/storage/members/b.png"));
  // Every list on its last page ends with "No more Data".
  EXPECT_EQ(friends->followers()->listView()->footRow()->text(), "No more Data");

  QTest::mouseClick(friends->tabBar()->tabButton(1), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return friends->following()->isVisible(); }));
  // Checked at once after the switch, since the following rows arrived together with the
  // followers.
  ASSERT_EQ(rowsOf(friends->following()).size(), 1);
  EXPECT_EQ(rowsOf(friends->following())[0]->button()->text(), "Unfollow");
  // In this list the row is the target of the follow, 11, and not the member 70 who sent it.
  EXPECT_EQ(rowsOf(friends->following())[0]->data().id, 11);
}

TEST_F(FriendsGroupsTest, AMemberWithNoFriendsSeesOnlyTheEndOfEachList) {
  serveConnections(list(Json::array(), false), list(Json::array(), false));
  serveStat(0, 0);
  open("account-friends");
  FriendsPage* friends = page<FriendsPage>();
  ASSERT_NE(friends, nullptr);
  for (FriendsTabView* tab : std::initializer_list<FriendsTabView*>{friends->followers(), friends->following()}) {
    // A friends list without rows still counts as content and shows its end row, whereas the
    // groups page has an empty phase of its own.
    ASSERT_TRUE(eventually([&] { return tab->listView()->phase() == StatusListView::Phase::content; }));
    EXPECT_EQ(tab->listView()->list()->rowCount(), 0);
    EXPECT_EQ(tab->listView()->footRow()->mode(), ListFootRow::Mode::end);
    EXPECT_EQ(tab->listView()->footRow()->text(), "No more Data");
  }
  // A short list cannot be scrolled, so it never asks for more.
  ASSERT_TRUE(settled(window_.get()));
  // Counted only after the window has settled, since a second request sent a moment later would
  // otherwise be missed.
  EXPECT_EQ(sent("GET", "/api/members/follower-following"), 1u);
}

TEST_F(FriendsGroupsTest, AFollowBusiesEveryButtonThenReloadsTotalsAndBothLists) {
  // The demo routes go in first, so that the totals and the follow reply registered after them
  // take their place at those paths.
  member_account_routes::install(f.service);
  serveStat(7, 4);
  f.service.on("POST", "/api/members/add-friend/200",
               FakeReply::json(200, R"({"status":1,"message":"You are now following Amaka"})"));
  open("account-friends");
  FriendsPage* friends = page<FriendsPage>();
  ASSERT_NE(friends, nullptr);
  // At least five and not an exact number: rows are built as the view needs them, so how many
  // exist depends on its height.
  ASSERT_TRUE(eventually([&] { return rowsOf(friends->followers()).size() >= 5; }));
  ASSERT_TRUE(eventually([&] { return friends->tabBar()->tabCount(0) == std::optional<int>(7); }));
  // A list with a next page ends in the spinner, loading or not.
  EXPECT_EQ(friends->followers()->listView()->footRow()->mode(), ListFootRow::Mode::loading);
  // Opening the page has already read both endpoints. The reload is measured from these counts.
  const std::size_t statsBefore = sent("GET", "/api/members/friends-stat");
  const std::size_t listsBefore = sent("GET", "/api/members/follower-following");

  // Found by id, because the id is what must match the add-friend/200 reply above. It stays null
  // if that row has not been built, and the assertion below then ends the test.
  UserList* amaka = nullptr;
  for (UserList* row : rowsOf(friends->followers()))
    if (row->data().id == 200) amaka = row;
  ASSERT_NE(amaka, nullptr);
  EXPECT_EQ(amaka->button()->text(), "Follow");
  QTest::mouseClick(amaka->button(), Qt::LeftButton);
  // No wait is needed: the click is delivered before mouseClick() returns, so the loading state
  // must be set by then. The reply can only be handled once events run again, which makes this the
  // moment to look at the busy buttons.
  ASSERT_TRUE(std::holds_alternative<ActionLoading>(action->state()));
  // Uses findChildren() and not rowsOf(), so hidden rows and those of the other tab are checked as
  // well. One follow locks every button, not just the one clicked.
  for (FriendsTabView* tab : std::initializer_list<FriendsTabView*>{friends->followers(), friends->following()})
    for (UserList* row : tab->findChildren<UserList*>()) EXPECT_TRUE(row->button()->isDisabled());

  // The text is the page's own. The service's message, "You are now following Amaka", is not what
  // is shown.
  ASSERT_TRUE(eventually([&] { return snack() == "User Followed Successfully"; }));
  // Exactly one more request each: a single follower-following call brings both lists up to date.
  ASSERT_TRUE(eventually([&] {
    return sent("GET", "/api/members/friends-stat") == statsBefore + 1 &&
           sent("GET", "/api/members/follower-following") == listsBefore + 1;
  }));
  // The rows must be back before the loop below, which would pass without checking anything if
  // there were none.
  ASSERT_TRUE(eventually([&] { return !rowsOf(friends->followers()).isEmpty() && !connections->current().isLoading; }));
  for (UserList* row : rowsOf(friends->followers())) EXPECT_FALSE(row->button()->isDisabled());
}

TEST_F(FriendsGroupsTest, SkeletonsWhileTheFirstPagesLoadAndScrollingToTheEndAsksPageTwoOnce) {
  member_account_routes::install(f.service);
  serveStat(25, 12);
  open("account-friends");
  FriendsPage* friends = page<FriendsPage>();
  ASSERT_NE(friends, nullptr);
  // Looked at straight after open(), before anything waits for the first reply; once that reply is
  // handled, the skeletons give way to rows.
  EXPECT_EQ(friends->followers()->listView()->phase(), StatusListView::Phase::loading);
  EXPECT_EQ(friends->followers()->listView()->findChildren<LoadingSkeleton*>().size(), 5);
  // A page holds ten followers, so the cubit goes from 10 to 20 when the second page is added.
  ASSERT_TRUE(eventually([&] { return connections->current().follower.data.size() == 10; }));
  window_->resize(1280, 400);  // ten rows are longer than the view
  QScrollBar* bar = friends->followers()->listView()->list()->verticalScrollBar();
  // The new height takes effect only when the layout has run. Until then the maximum may be 0, and
  // setting the bar to 0 would not scroll and so would ask for nothing.
  ASSERT_TRUE(eventually([&] { return bar->maximum() > 0; }));
  bar->setValue(bar->maximum());
  ASSERT_TRUE(eventually([&] { return connections->current().follower.data.size() == 20; }));
  // Leaves time for a repeated request to show itself before the count.
  ASSERT_TRUE(settled(window_.get()));
  std::size_t secondPages = 0;
  // Counted by the query and not with sent(), since the first page is read from the same path.
  for (const RecordedRequest& request : f.service.requests())
    if (request.path == "/api/members/follower-following" && request.queryValue("fr_page") == "2") ++secondPages;
  EXPECT_EQ(secondPages, 1u);
}

TEST_F(FriendsGroupsTest, ATotalsReplyAfterThePageClosedIsDropped) {
  serveConnections(list(Json::array(), false), list(Json::array(), false));
  FakeReply late = FakeReply::json(200, R"({"status":1,"data":{"follower_count":3,"following_count":2}})");
  // The delay has to outlast the steps below, so that the request has been seen and the page
  // popped while the reply is still held back.
  late.delay = std::chrono::milliseconds(600);
  f.service.on("GET", "/api/members/friends-stat", late);
  open("account-friends");
  ASSERT_NE(page<FriendsPage>(), nullptr);
  // The page closes while its totals are on the way: the call has gone out, its reply not yet come.
  ASSERT_TRUE(eventually([&] { return sent("GET", "/api/members/friends-stat") == 1u; }));
  router_->pop();
  // Deletes now what was marked with deleteLater(), which otherwise waits for the event loop. The
  // page is then really gone when the reply arrives, and not merely out of sight.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The reply comes and goes without a page to take it.
  ASSERT_TRUE(settled(window_.get()));
  EXPECT_EQ(sent("GET", "/api/members/friends-stat"), 1u);
  EXPECT_EQ(window_->findChild<FriendsPage*>(), nullptr);
}

// --- Groups ---

TEST_F(FriendsGroupsTest, ReviewStatusesTheirColoursAndTheBinOnlyForExactlyDisapproved) {
  // The colour is a pointer to a member of ThemeRoles, so each case names a role and the value is
  // read from the theme in use.
  struct Case {
    QString status;
    QString shown;
    QColor ThemeRoles::*colour;
    bool bin;
  };
  const ThemeData& theme = AppTheme::theme(false);
  // The second and third cases differ only in the capital letter: text and colour are the same,
  // but only the exact "disapproved" gets a bin. The text is given one leading capital, so
  // "ARCHIVED" reads "Archived". A status without a colour of its own is muted, and an empty one
  // reads "--".
  const Case cases[] = {
      {"approved", "Review Status: Approved", &ThemeRoles::statusActive, false},
      {"disapproved", "Review Status: Disapproved", &ThemeRoles::actionDelete, true},
      {"Disapproved", "Review Status: Disapproved", &ThemeRoles::actionDelete, false},
      {"pending", "Review Status: Pending", &ThemeRoles::statusInactive, false},
      {"ARCHIVED", "Review Status: Archived", &ThemeRoles::mutedText, false},
      {"", "Review Status: --", &ThemeRoles::mutedText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.toStdString());
    GroupList card(
        QStringLiteral("T"), 3, c.status, QString(), QStringLiteral("1 Dec 2024"), [] {}, false);
    EXPECT_EQ(card.statusLabel()->text(), c.shown);
    EXPECT_EQ(GroupList::statusColor(c.status, theme), theme.roles.*c.colour);
    // Without a bin, deleteButton() is null and not a hidden button, so callers must test it
    // before use.
    EXPECT_EQ(card.deleteButton() != nullptr, c.bin);
  }
  // The last argument says that the group is being deleted. The button then still exists but is
  // hidden, and the spinner shows instead. The card is never shown here, so isVisible() would be
  // false for both; isHidden() tells them apart.
  GroupList busy(
      QStringLiteral("T"), 3, QStringLiteral("disapproved"), QString(), QString(), [] {}, true);
  EXPECT_TRUE(busy.deleteButton()->isHidden());
  EXPECT_FALSE(busy.spinner()->isHidden());
  EXPECT_EQ(busy.spinner()->size(), QSize(12, 12));
  // A group without a picture asks for none (not the bare folder).
  EXPECT_FALSE(busy.picture()->url().path().endsWith("/storage/groups/"));
}

TEST_F(FriendsGroupsTest, FewerThanAPageAskNoMoreAndAFullPageAsksTheNextOnce) {
  struct Case {
    // How many groups the service holds, and how many requests the page should have made by the
    // end.
    int count;
    std::size_t requests;
  };
  // A page is 22 groups. Eight are fewer, so the first reply already proves the end. Twenty-two
  // fill the page exactly, so the end is known only after a second request that brings nothing.
  for (const Case c : {Case{8, 1}, Case{22, 2}}) {
    SCOPED_TRACE(c.count);
    // The service and the account cubit are shared by both cases. Without clearing the requests
    // and resetting the cubit, the second case would start with the first one's request count, its
    // groups and its reached end.
    f.service.clearRequests();
    member_account_routes::install(f.service, c.count);
    account->reset();
    open("account-groups");
    GroupsPage* groupsPage = page<GroupsPage>();
    ASSERT_NE(groupsPage, nullptr);
    ASSERT_TRUE(eventually([&] { return groupsPage->groups().size() == c.count; }));
    if (c.count == 22) {
      EXPECT_EQ(groupsPage->listView()->footRow()->mode(), ListFootRow::Mode::loading);
      QScrollBar* bar = groupsPage->listView()->list()->verticalScrollBar();
      ASSERT_TRUE(eventually([&] { return bar->maximum() > 0; }));
      bar->setValue(bar->maximum());
      // The second scroll to the end comes after the end is known, and must not send a third
      // request.
      ASSERT_TRUE(eventually([&] { return account->current().hasReachedMax; }));
      bar->setValue(bar->maximum());
    }
    ASSERT_TRUE(settled(window_.get()));
    EXPECT_EQ(sent("GET", "/api/groups/member/groups"), c.requests);
    EXPECT_TRUE(account->current().hasReachedMax);
    // Once the end is reached the groups list has no foot row at all, unlike the friends lists
    // with their closing text.
    EXPECT_EQ(groupsPage->listView()->footRow()->mode(), ListFootRow::Mode::none);
    // Closed before the next round resets the cubit and changes the routes, so that no page is
    // still listening to them.
    close();
  }
}

TEST_F(FriendsGroupsTest, ADeletionRefetchesOrTellsTheRefusalAndStopsTheSpinner) {
  member_account_routes::install(f.service);
  open("account-groups");
  GroupsPage* groupsPage = page<GroupsPage>();
  ASSERT_NE(groupsPage, nullptr);
  ASSERT_TRUE(eventually([&] { return groupsPage->groups().size() == 22; }));

  // Refused: the service's message, the list as it was, the spinner gone.
  groupsPage->deleteGroup(member_account_routes::kUndeletableGroupId);
  // The flag is up as soon as deleteGroup() returns, before any reply.
  EXPECT_TRUE(groupsPage->isDeleting());
  ASSERT_TRUE(eventually([&] { return snack() == member_account_routes::kUndeletableMessage; }));
  EXPECT_FALSE(groupsPage->isDeleting());
  EXPECT_EQ(groupsPage->groups().size(), 22);
  // A refused deletion reads nothing again: the only list request is still the one from opening
  // the page.
  EXPECT_EQ(sent("GET", "/api/groups/member/groups"), 1u);

  // Through the card's bin and the confirmation: deleted, read again from the first page.
  GroupList* card = nullptr;
  // Looks for a shown card that has a bin and a title ending in " 2". The space matters, as titles
  // ending in 12 or 22 would match a bare "2".
  for (GroupList* each : groupsPage->findChildren<GroupList*>())
    if (each->deleteButton() && each->statusLabel()->text().endsWith("Disapproved") && !each->isHidden() &&
        each->findChild<QLabel*>(QStringLiteral("GroupListTitle"))->text().endsWith(" 2"))
      card = each;
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
  QWidget* confirm = nullptr;
  // The confirmation is looked up under the window and not under the page, and it must be visible
  // before it can be clicked.
  ASSERT_TRUE(eventually([&] {
    confirm = window_->findChild<QWidget*>(QStringLiteral("deleteGroupConfirm"));
    return confirm && confirm->isVisible();
  }));
  auto* yes = confirm->findChild<QWidget*>(QStringLiteral("confirmButton"));
  ASSERT_NE(yes, nullptr);
  QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
  ASSERT_TRUE(eventually([&] { return snack() == GroupsPage::kDeletedMessage; }));
  // The path carries the id of the card that was clicked, 502, which shows that the bin, the
  // confirmation and the call all mean the same group.
  EXPECT_EQ(sent("DELETE", "/api/groups/member/groups/502"), 1u);
  ASSERT_TRUE(eventually([&] { return sent("GET", "/api/groups/member/groups") >= 2; }));
  // Waits for the list itself, since seeing the request go out does not mean that its rows have
  // arrived.
  ASSERT_TRUE(eventually([&] {
    return std::none_of(groupsPage->groups().begin(), groupsPage->groups().end(),
                        [](const Group& g) { return g.id == 502; });
  }));
  EXPECT_FALSE(groupsPage->isDeleting());
}

TEST_F(FriendsGroupsTest, AFailureOffersTryAgainAndNoGroupsShowTheEmptyView) {
  // The replies are used up in order: the first read, on opening, fails with 500, and the second,
  // from refetch(), succeeds with no groups.
  f.service.onSequence("GET", "/api/groups/member/groups",
                       {FakeReply::json(500, R"({"message":"Server Error"})"), groupsReply(Json::array())});
  open("account-groups");
  GroupsPage* groupsPage = page<GroupsPage>();
  ASSERT_NE(groupsPage, nullptr);
  ASSERT_TRUE(eventually([&] { return groupsPage->showsOffline(); }));
  groupsPage->refetch();
  // A successful read without groups is a phase of its own, and it must also clear the failure
  // view.
  ASSERT_TRUE(eventually([&] { return groupsPage->listView()->phase() == StatusListView::Phase::empty; }));
  EXPECT_FALSE(groupsPage->showsOffline());
}

TEST_F(FriendsGroupsTest, ACardTapChoosesTheGroupAndOpensItsPage) {
  member_account_routes::install(f.service);
  open("account-groups");
  GroupsPage* groupsPage = page<GroupsPage>();
  ASSERT_NE(groupsPage, nullptr);
  GroupList* card = nullptr;
  ASSERT_TRUE(eventually([&] {
    // Searched again on each try, because the first card found may not be visible yet.
    card = groupsPage->findChild<GroupList*>();
    return card && card->isVisible();
  }));
  // The demo groups have no picture.
  EXPECT_FALSE(card->picture()->url().path().endsWith("/storage/groups/"));
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
  ASSERT_TRUE(eventually([&] { return router_->currentRouteName() == std::optional<QString>("groups-main"); }));
  // The location is made of the group's slug and its id, here member-group-1 and 501.
  EXPECT_EQ(router_->currentLocation(), "/groups/member-group-1/501");
  // The tap must also have loaded the group into the bloc, not only changed the route. The pointer
  // leads into the bloc's current state, so it is good only until the next state replaces it.
  const auto* loaded = std::get_if<GroupLoaded>(&groups->state());
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(loaded->details.has_value());
  EXPECT_EQ(loaded->details->id, 501);
}

// --- Looks ---

TEST_F(FriendsGroupsTest, BothPagesReadWellInBothLooks) {
  // The palette set below belongs to the whole application. The guard puts the old one back
  // however the test ends, so later tests do not run in the dark look.
  const AppPaletteGuard restore;
  member_account_routes::install(f.service);
  serveStat(27, 14);
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    // Set before open(), so that the page is built with the look's colours. The style sheet
    // follows after it, because each open() makes a new window.
    QApplication::setPalette(theme.palette);
    for (const char* route : {"account-friends", "account-groups"}) {
      open(route);
      window_->setStyleSheet(theme.styleSheet);
      // On the groups route this is null, which picks the other branch.
      if (FriendsPage* friends = page<FriendsPage>()) {
        ASSERT_TRUE(eventually([&] { return rowsOf(friends->followers()).size() >= 5; }));
        ASSERT_TRUE(eventually([&] { return friends->tabBar()->tabCount(0) == std::optional<int>(27); }));
      } else {
        ASSERT_TRUE(eventually([&] { return page<GroupsPage>() && page<GroupsPage>()->groups().size() == 22; }));
      }
      ASSERT_TRUE(settled(window_.get()));
      const QString name = QStringLiteral("%1-%2.png").arg(QLatin1String(route), dark ? "dark" : "light");
      // Taken after the window has settled, so that the picture and the look check see the same
      // finished layout. Two routes in two looks give four files, such as
      // account-friends-dark.png.
      window_->grab().save(folder + name);
      const std::vector<LookFinding> findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << name.toStdString() << ": " << describe(findings).toStdString();
      close();
    }
  }
}

// Followers' and requesting members' names and the service's exam texts are shown as written,
// never laid out as markup.
TEST(AccountShowsMembersText, AsWrittenInFollowersRequestsAndExamCards) {
  const planted::PlantedTexts texts;
  // The widgets are tried on their own, without a page or a fake service. The repository is here
  // only because the action cubit needs its use cases, and no button is pressed.
  auto repository =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  auto action =
      std::make_shared<ActionCubit>(std::make_shared<AddFriend>(repository), std::make_shared<UnFriend>(repository));
  for (const QString& text : texts.all()) {
    SCOPED_TRACE(text.toStdString());
    UserList follower(UserListData{text, QString(), 4, false}, action);
    follower.resize(900, 80);
    follower.show();
    auto* name = follower.findChild<QLabel*>(QStringLiteral("UserListName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(planted::shownText(name), text);

    User sender;
    sender.userId = 4;
    // The text stands in both the first name and the username, while the last name is plain. The
    // expected full name is therefore the text, one space and "Eze".
    sender.firstName = text;
    sender.lastName = QStringLiteral("Eze");
    sender.username = text;
    FriendRequestList request(
        sender, false, [](const QString&) {}, action);
    request.resize(1400, 80);
    request.show();
    settleLayouts();
    EXPECT_TRUE(planted::readsAs(planted::shownText(request.nameLabel()), text + QStringLiteral(" Eze")));
    // The tooltip is checked as well as the label, since Qt can read a tooltip as rich text too.
    // It must give the whole name exactly.
    EXPECT_EQ(planted::shownToolTip(request.nameLabel()->toolTip()), text + QStringLiteral(" Eze"));

    PerformanceCard::Params params;
    // The same text goes into four fields, and the loop below looks for it in four labels.
    params.subjects = {text};
    params.type = QStringLiteral("JAMB");
    params.date = text;
    params.subtitle = text;
    params.userName = text;
    PerformanceCard card(params);
    card.resize(1400, 120);
    card.show();
    for (const char* label : {"cardSubjects", "cardMeta", "cardSubtitle", "cardUser"}) {
      auto* shown = card.findChild<QLabel*>(QString::fromLatin1(label));
      ASSERT_NE(shown, nullptr) << label;
      // Asks only that the text is contained, as a label may put other words around it.
      EXPECT_TRUE(planted::shownText(shown).contains(text)) << label << ": " << shown->text().toStdString();
    }
  }
}

}  // namespace friends_groups_test
