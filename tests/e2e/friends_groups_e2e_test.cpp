// The member's friends and groups in the whole application against the demo service: the demo
// member opens the friends page in the More frame, looks at both tabs, follows a follower from the
// followers tab, then opens the groups page and deletes a group the moderators disapproved.
// Light screens of both tabs and of the groups list are saved.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/member_profile_routes.h"
#include "program_once.h"
#include "runner.h"

namespace friends_groups_e2e_test {

using namespace e2e;

QString snackText(QWidget* window) {
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QLabel* text = snack ? labelWith(snack, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
  return text ? text->text() : QString();
}

// The widgets of that name on show.
QList<QWidget*> allShown(QWidget* root, const QString& name) {
  QList<QWidget*> found;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible()) found << widget;
  return found;
}

class FriendsAndGroups : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    member_account_routes::install(service_);
    profiles_.emplace(service_, kDemoData);
  }
  std::size_t sent(const std::string& method, const std::string& path) const {
    std::size_t count = 0;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == method && request.path == path) ++count;
    return count;
  }
  DemoChatRoutes chat_{service_};
  std::optional<MemberProfileRoutes> profiles_;
};

TEST_F(FriendsAndGroups, TheDemoMemberFollowsAFollowerAndDeletesADisapprovedGroup) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    // Friends in the More frame: the followers first, then the members followed.
    router->pushNamed(QStringLiteral("account-friends"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return allShown(window, QStringLiteral("UserList")).size() >= 5; }, kWait));
    ASSERT_NE(shown(window, QStringLiteral("MorePageDesktop")), nullptr);
    atDesignSize(window);
    ASSERT_TRUE(settled(window));  // the followers' pictures and the totals read
    screenshot(window, QStringLiteral("friends-e2e-followers-light.png"));
    QAbstractButton* following = pillTab(window, QStringLiteral("Following"));
    ASSERT_NE(following, nullptr);
    QTest::mouseClick(following, Qt::LeftButton, {}, following->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("Following")) != nullptr; }, kWait));
    ASSERT_TRUE(settled(window));  // the members followed, read
    screenshot(window, QStringLiteral("friends-e2e-following-light.png"));

    // A follow from the followers tab: told in the snack bar, and the totals read again.
    QAbstractButton* followers = pillTab(window, QStringLiteral("Followers"));
    ASSERT_NE(followers, nullptr);
    QTest::mouseClick(followers, Qt::LeftButton, {}, followers->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("UserListFollow")) != nullptr; }, kWait));
    const std::size_t totals = sent("GET", "/api/members/friends-stat");
    QWidget* follow = shown(window, QStringLiteral("UserListFollow"));
    QTest::mouseClick(follow, Qt::LeftButton, {}, follow->rect().center());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return snackText(window) == QStringLiteral("User Followed Successfully"); }, kWait));
    EXPECT_EQ(sent("POST", "/api/members/add-friend/200"), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("GET", "/api/members/friends-stat") > totals; }, kWait));

    // The member's groups, then a disapproved one deleted after the confirmation.
    router->pushNamed(QStringLiteral("account-groups"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return allShown(window, QStringLiteral("GroupList")).size() >= 4; }, kWait));
    atDesignSize(window);
    ASSERT_TRUE(settled(window));  // the groups' pictures
    screenshot(window, QStringLiteral("groups-account-e2e-light.png"));
    QWidget* bin = shown(window, QStringLiteral("GroupListDelete"));
    ASSERT_NE(bin, nullptr);
    QTest::mouseClick(bin, Qt::LeftButton, {}, bin->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("deleteGroupConfirm")) != nullptr; }, kWait));
    ASSERT_TRUE(settled(window));  // the confirmation shown in full
    screenshot(window, QStringLiteral("groups-account-e2e-confirm-light.png"));
    ASSERT_TRUE(clickWhenShown(shown(window, QStringLiteral("deleteGroupConfirm")), QStringLiteral("confirmButton")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return snackText(window) == QStringLiteral("Group was successfully deleted!"); }, kWait));
    EXPECT_EQ(sent("DELETE", "/api/groups/member/groups/502"), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("GET", "/api/groups/member/groups") >= 2; }, kWait));
  });
}

}  // namespace friends_groups_e2e_test
