// The notification centre in the whole application against the demo service: the demo member
// opens it from its route and from the home bar's bell (every tab), deletes a comment notification
// and confirms a friend request; a guest sees the sign-in texts; and the push-message, activities
// and demonstration pages show. Light screens of each are saved.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/notification_routes.h"
#include "program_once.h"
#include "runner.h"

namespace notifications_e2e_test {

using namespace e2e;

int countShown(QWidget* root, const QString& name) {
  int count = 0;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible()) ++count;
  return count;
}

bool tapTab(QWidget* root, const QString& label) {
  QAbstractButton* tab = pillTab(root, label);
  if (!tab) return false;
  QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
  return true;
}

// A tab's adverts come a moment after its rows, and the slider then takes its room: the picture
// waits for the shown tab's slider (the demo service always has adverts).
void settle(QWidget* root) {
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* list : root->findChildren<QWidget*>(QStringLiteral("NotificationList"))) {
          if (!list->isVisible()) continue;
          for (QWidget* advert : list->findChildren<QWidget*>(QStringLiteral("advert0")))
            if (advert->isVisible() && !advert->visibleRegion().isEmpty()) return true;
        }
        return false;
      },
      kWait))
      << "the tab's adverts never showed";
  EXPECT_TRUE(atRest(root->window()));
}

// Taps the tab of `root` that bears `tab`, waits for `count` rows of that name on show under `root`,
// then saves the window as `shot` once the tab has settled.
void tabShows(QWidget* window, QWidget* root, const QString& tab, const QString& rows, int count, const QString& shot) {
  ASSERT_TRUE(tapTab(root, tab));
  ASSERT_TRUE(QTest::qWaitFor([&] { return countShown(root, rows) == count; }, kWait));
  settle(window);
  screenshot(window, shot);
}

// The slider's box starts where the shown tab's rows start and, while the list is no wider than
// the slider grows (a side sheet), ends where they end.
void expectSliderInLine(QWidget* page, const QString& leftName, const QString& rightName) {
  auto shownIn = [page](const QString& name) -> QWidget* {
    for (QWidget* widget : page->findChildren<QWidget*>(name))
      if (widget->isVisible() && !widget->visibleRegion().isEmpty()) return widget;
    return nullptr;
  };
  QWidget* box = shownIn(QStringLiteral("sliderBox"));
  QWidget* left = shownIn(leftName);
  QWidget* right = shownIn(rightName);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  const int boxLeft = box->mapTo(page, QPoint(0, 0)).x();
  const int rowLeft = left->mapTo(page, QPoint(0, 0)).x();
  const int rowRight = right->mapTo(page, QPoint(0, 0)).x() + right->width();
  EXPECT_EQ(boxLeft, rowLeft) << leftName.toStdString();
  if (rowRight - rowLeft <= 480)
    EXPECT_EQ(boxLeft + box->width(), rowRight) << rightName.toStdString();
  else
    EXPECT_EQ(box->width(), 480);
}

class Notifications : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    notification_routes::install(service_);
  }
  std::size_t sent(const std::string& method, const std::string& path) const {
    std::size_t count = 0;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == method && request.path == path) ++count;
    return count;
  }
};

TEST_F(Notifications, TheDemoMemberReadsDeletesAndConfirmsFromTheRouteAndTheBell) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    // From the route, full window: the news first.
    router->pushNamed(QStringLiteral("notifications"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return countShown(window, QStringLiteral("BlogNotificationCard")) == 2; }, kWait));
    atDesignSize(window);
    settle(window);
    screenshot(window, QStringLiteral("notifications-e2e-news.png"));
    QWidget* routePage = shown(window, QStringLiteral("NotificationPage"));
    ASSERT_NE(routePage, nullptr);
    expectSliderInLine(routePage, QStringLiteral("BlogNotificationCard"), QStringLiteral("BlogNotificationCard"));

    // The comments: one deleted with its bin.
    ASSERT_NO_FATAL_FAILURE(tabShows(window, window, QStringLiteral("Comments "),
                                     QStringLiteral("CommentNotificationCard"), 3,
                                     QStringLiteral("notifications-e2e-comments.png")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("notificationDelete")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return countShown(window, QStringLiteral("CommentNotificationCard")) == 2; }, kWait));
    EXPECT_EQ(sent("DELETE", "/api/comments/v2/notifications/501"), 1u);
    settle(window);
    screenshot(window, QStringLiteral("notifications-e2e-comment-deleted.png"));

    // The friend requests: the first confirmed.
    ASSERT_NO_FATAL_FAILURE(tabShows(window, window, QStringLiteral("Friends "), QStringLiteral("FriendRequestList"), 2,
                                     QStringLiteral("notifications-e2e-friends.png")));
    expectSliderInLine(routePage, QStringLiteral("friendRequestAvatar"), QStringLiteral("friendRequestIgnore"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("friendRequestConfirm")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return countShown(window, QStringLiteral("FriendRequestList")) == 1; }, kWait));
    EXPECT_EQ(sent("POST", "/api/members/accept-request/57"), 1u);
    settle(window);
    screenshot(window, QStringLiteral("notifications-e2e-friend-confirmed.png"));

    // From the bell, in the side sheet: every tab.
    router->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("NotificationPage")) == nullptr; }, kWait));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarBell")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return countShown(window, QStringLiteral("BlogNotificationCard")) == 2; }, kWait));
    atDesignSize(window);
    settle(window);
    screenshot(window, QStringLiteral("notifications-e2e-sheet-news.png"));
    QWidget* sheet = shown(window, QStringLiteral("NotificationPage"));
    ASSERT_NE(sheet, nullptr);
    expectSliderInLine(sheet, QStringLiteral("BlogNotificationCard"), QStringLiteral("BlogNotificationCard"));
    ASSERT_NO_FATAL_FAILURE(tabShows(window, sheet, QStringLiteral("Comments "),
                                     QStringLiteral("CommentNotificationCard"), 2,
                                     QStringLiteral("notifications-e2e-sheet-comments.png")));
    expectSliderInLine(sheet, QStringLiteral("CommentNotificationCard"), QStringLiteral("CommentNotificationCard"));
    ASSERT_NO_FATAL_FAILURE(tabShows(window, sheet, QStringLiteral("Friends "), QStringLiteral("FriendRequestList"), 1,
                                     QStringLiteral("notifications-e2e-sheet-friends.png")));
    expectSliderInLine(sheet, QStringLiteral("friendRequestAvatar"), QStringLiteral("friendRequestIgnore"));
    ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("notificationClose")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("NotificationPage")) == nullptr; }, kWait));

    // The push message, the activities and the demonstration page, each from its route.
    QVariantMap message{
        {QStringLiteral("title"), QStringLiteral("Your exam results are ready")},
        {QStringLiteral("body"), QStringLiteral("<h1>JAMB mock 3</h1><p>You scored 284. Open "
                                                "<a href=\"https://example.com\">the results</a>.</p>")}};
    router->pushNamed(QStringLiteral("push-notifications"), {}, {}, message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("pushTitle")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("push-notification-e2e.png"));
    router->pushNamed(QStringLiteral("account-activities"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return countShown(window, QStringLiteral("ActivityCard")) == 6; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("activities-e2e.png"));
    router->pushNamed(QStringLiteral("account-test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("myTestPicture")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("my-test-e2e.png"));
  });
}

TEST_F(Notifications, AGuestSeesTheSignInTexts) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool finished = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("JAMB CBT Simulator")) != nullptr; },
                                kLongWait));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->pushNamed(QStringLiteral("notifications"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return countShown(window, QStringLiteral("BlogNotificationCard")) == 2; }, kWait));
    ASSERT_TRUE(tapTab(window, QStringLiteral("Comments ")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return labelWith(window, [](const QString& t) { return t == "Login to view comment notifications"; }); },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("notifications-e2e-guest-comments.png"));
    ASSERT_TRUE(tapTab(window, QStringLiteral("Friends ")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return labelWith(window, [](const QString& t) { return t == "Login to view friends requests"; }); },
        kWait));
    screenshot(window, QStringLiteral("notifications-e2e-guest-friends.png"));
    finished = true;
  });
  EXPECT_TRUE(finished);
}

}  // namespace notifications_e2e_test
