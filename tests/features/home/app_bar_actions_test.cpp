// The top-bar actions: the controls that follow their features, the cart and notification badges
// following their holders, the avatar of a signed-in member, and what each control opens.
#include "features/home/presentation/widgets/app_bar_actions.h"

#include <gtest/gtest.h>

#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "features/home/presentation/pages/home_page.h"
#include "home_rig.h"

namespace app_bar_actions_test {

using F = MobileAppFeatured;

// Null when no home page is shown, so callers assert on it before use. The pointer belongs to that
// page and has to be fetched again if the page is rebuilt.
AppBarActions* barOf(HomeRig& rig) {
  auto* page = rig.page<HomePage>();
  return page ? page->actions() : nullptr;
}

// Lines differ only in id and title; distinct ids make each one a separate line in the cart.
CartItemModel item(qint64 id) {
  CartItemModel line;
  line.id = id;
  line.title = QStringLiteral("Booklet %1").arg(id);
  line.type = QStringLiteral("pdf");
  line.price = 1500;
  return line;
}

TEST(AppBarActions, ControlsFollowTheirFeatures) {
  HomeRig rig;
  // Stored before the page opens, so the member is read in at start; the wait below is needed
  // because that happens asynchronously.
  rig.storeSignedIn();
  rig.openAt(QStringLiteral("/home"));
  ASSERT_TRUE(eventually([&] { return rig.auth->isSignedIn(); }));
  ASSERT_TRUE(settled(rig.window.get()));
  AppBarActions* bar = barOf(rig);
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->systemUsersButton(), nullptr);
  EXPECT_NE(bar->leaderboardButton(), nullptr);
  EXPECT_NE(bar->cartButton(), nullptr);
  rig.shootLooks(QStringLiteral("home-app-bar"));
  // Fetched afresh, so the checks below do not depend on the page having stayed the same while the
  // looks were taken.
  bar = barOf(rig);
  ASSERT_NE(bar, nullptr);

  // The same bar is kept from here on: the controls must come and go in place, and an absent
  // control is a null pointer, not a hidden widget.
  switchOff(*rig.customization, {value(F::leaderboard), value(F::cart)});
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_NE(bar->systemUsersButton(), nullptr);
  EXPECT_EQ(bar->leaderboardButton(), nullptr);
  EXPECT_EQ(bar->cartButton(), nullptr);
  EXPECT_NE(bar->bellButton(), nullptr);
  EXPECT_NE(bar->avatar(), nullptr);
  EXPECT_EQ(bar->systemUsersButton()->width(), AppBarActions::kWideButton);
  EXPECT_EQ(bar->systemUsersButton()->height(), AppBarActions::kButtonHeight);
  // Only the path is compared, so the host the picture is served from does not matter.
  EXPECT_EQ(bar->avatar()->url().path(), "/storage/members/ada.png");

  // Every account feature off: no avatar.
  QList<int> profile;
  // Numbers with no feature behind them give an empty optional and are skipped, so gaps in the
  // range do no harm.
  for (int id = 0; id <= 90; ++id)
    if (auto feature = mobileAppFeaturedFromValue(id)) profile << id;
  switchOff(*rig.customization, profile);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(bar->avatar(), nullptr);
}

TEST(AppBarActions, TheCartBadgeFollowsTheCart) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/home"));
  ASSERT_TRUE(settled(rig.window.get()));
  AppBarActions* bar = barOf(rig);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->cartBadge(), nullptr);
  // The badge is read straight after the adds, with no wait, so the bar has to follow the cart
  // synchronously. Three ids give "3"; removing the front line then gives "2".
  for (qint64 id : {1, 2, 3}) rig.cart->addItem(item(id));
  ASSERT_NE(bar->cartBadge(), nullptr);
  EXPECT_EQ(bar->cartBadge()->text(), "3");
  // 7.5 above and 8 right of the button's top right corner.
  const QRect button = bar->cartButton()->geometry();
  const QRect badge = bar->cartBadge()->geometry();
  EXPECT_EQ(badge.size(), QSize(BarBadge::kWidth, BarBadge::kHeight));
  // QRect::right() is left + width - 1 on both rectangles, so the missing pixel cancels out and
  // the difference is the true overhang.
  EXPECT_EQ(badge.right() - button.right(), 8);
  // Widget geometry is in whole pixels, so 7.5 cannot be met exactly: a gap of 7 or 8 passes, 6 or
  // 9 fails.
  EXPECT_NEAR(button.top() - badge.top(), 7.5, 0.5);
  rig.cart->removeItem(rig.cart->cart().items.front());
  EXPECT_EQ(bar->cartBadge()->text(), "2");
  // An empty cart takes the badge away instead of showing "0".
  rig.cart->clear();
  EXPECT_EQ(bar->cartBadge(), nullptr);

  // The button and the badge both open the cart, in a side sheet.
  rig.cart->addItem(item(9));
  QTest::mouseClick(bar->cartBadge(), Qt::LeftButton);
  ASSERT_TRUE(settled(rig.window.get()));
  ASSERT_NE(rig.host()->top(), nullptr);
  EXPECT_EQ(rig.host()->top()->kind(), OverlaySheet::Kind::sideSheet);
  EXPECT_TRUE(HomeRig::shownTexts(rig.top()).contains(QStringLiteral("CartPage")));
}

// The three counts are added up, so 2 + 0 + 1 reads "3", and a sum of zero shows no badge at all.
TEST(AppBarActions, TheBellBadgeShowsTheSumOfTheCounts) {
  const struct {
    int comments, inbox, friends;
    const char* badge;  // none: no badge
  } rows[] = {{2, 0, 1, "3"}, {0, 0, 0, nullptr}, {0, 5, 0, "5"}};
  for (const auto& row : rows) {
    // A new rig for each row, so no count or badge is carried over from the row before.
    HomeRig rig;
    rig.storeSignedIn();
    rig.service.on("GET", "/api/notification_count",
                   FakeReply::json(200, "{\"status\":1,\"message\":\"ok\",\"data\":{\"comment_notification_count\":" +
                                            std::to_string(row.comments) +
                                            ",\"inbox_notification_count\":" + std::to_string(row.inbox) +
                                            ",\"friend_notification_count\":" + std::to_string(row.friends) + "}}"));
    rig.openAt(QStringLiteral("/home"));
    ASSERT_TRUE(eventually([&] { return rig.auth->isSignedIn(); }));
    AppBarActions* bar = barOf(rig);
    ASSERT_NE(bar, nullptr);
    // Signing in and opening the page leave the badge absent; it depends on the count fetched
    // next.
    EXPECT_EQ(bar->notificationBadge(), nullptr);
    // Waits for the fetch to finish, so the badge can be checked at once in both branches.
    awaitTask(rig.notifications->getNotificationCount());
    if (row.badge) {
      ASSERT_NE(bar->notificationBadge(), nullptr);
      EXPECT_EQ(bar->notificationBadge()->text(), QString::fromUtf8(row.badge));
    } else {
      EXPECT_EQ(bar->notificationBadge(), nullptr);
    }
  }
}

TEST(AppBarActions, AGuestHasNoAvatarUntilSigningIn) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/home"));
  ASSERT_TRUE(settled(rig.window.get()));
  AppBarActions* bar = barOf(rig);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->avatar(), nullptr);
  // The stored sign-in comes first, because the event makes the holder load what is stored. The
  // avatar then has to appear in the bar already on show, without the page being opened again.
  rig.storeSignedIn();
  rig.auth->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return bar->avatar() != nullptr; }));
  // On the narrow page the avatar does nothing.
  QTest::mouseClick(bar->avatar()->parentWidget(), Qt::LeftButton);
  // Settles before looking, so a sheet that opened late would still be caught.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.host()->top(), nullptr);
}

TEST(AppBarActions, EachControlOpensItsPlace) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/home"));
  ASSERT_TRUE(settled(rig.window.get()));
  AppBarActions* bar = barOf(rig);
  ASSERT_NE(bar, nullptr);
  // The sheets are opened through the bar's own methods, not by clicks. Each lambda holds the bar
  // pointer, so the page must stay in place through the loop.
  const struct {
    std::function<void()> open;
    const char* piece;
  } sheets[] = {
      {[bar] { bar->openLeaderboard(); }, "LeadersboardPage"},
      {[bar] { bar->openNotifications(); }, "NotificationPage"},
  };
  for (const auto& row : sheets) {
    row.open();
    ASSERT_TRUE(settled(rig.window.get()));
    ASSERT_NE(rig.host()->top(), nullptr) << row.piece;
    EXPECT_EQ(rig.host()->top()->kind(), OverlaySheet::Kind::sideSheet);
    EXPECT_TRUE(HomeRig::shownTexts(rig.top()).contains(QString::fromUtf8(row.piece))) << row.piece;
    rig.host()->closeTop();
    // The closing sheet has to come to rest first, or the next row could find it still on top and
    // check the wrong one.
    ASSERT_TRUE(atRest(rig.window.get()));
  }
  // This control goes to a route instead of opening a sheet, so the router's location is checked
  // and not the overlay host.
  QTest::mouseClick(bar->systemUsersButton(), Qt::LeftButton);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.router->currentLocation(), "/system-users");
  EXPECT_EQ(rig.router->depth(), 1);
}

}  // namespace app_bar_actions_test
