// The account menu, the More frame and its sidebar: which entries show, which is active, where
// a tap leads, and signing out against the demo service, online and with the service down.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "account_area_rig.h"
#include "core/common/widgets/sidebars/account_drawer_item.h"
#include "core/common/widgets/sidebars/more_sidebar.h"
#include "core/theme/app_theme.h"
#include "features/my_account/presentation/pages/account_page.h"
#include "support/app_palette_guard.h"

namespace account_area_test {

const QStringList kMenuRows{
    "Performance Analysis", "Exam History", "Saved Questions", "My Orders", "Groups",        "Reminders", "Friends",
    "Blocked Users",        "View Profile", "Change Password", "Logout",    "Delete Account"};
const QStringList kSidebarEntries{
    "Exam History", "Saved questions", "Performance Analysis", "Reminders",    "My Orders", "Groups",
    "Friends",      "Blocked Users",   "Profile Settings",     "App Settings", "Rate App",  "Change Password",
    "Logout",       "Delete Account"};

QStringList without(QStringList list, const QString& gone) {
  list.removeAll(gone);
  return list;
}

// What the service switches off leaves no row and no entry; with no customisation nothing goes.
TEST(AccountArea, SwitchedOffFeaturesLeaveTheMenuAndTheSidebar) {
  struct Case {
    const char* name;
    std::optional<QList<int>> disabled;
    QStringList rows;
    QStringList entries;
  };
  const Case cases[] = {
      {"no customisation", std::nullopt, kMenuRows, kSidebarEntries},
      {"groups off", QList<int>{value(MobileAppFeatured::groups)}, without(kMenuRows, "Groups"),
       without(kSidebarEntries, "Groups")},
      {"logout and orders off", QList<int>{value(MobileAppFeatured::logout), value(MobileAppFeatured::orderHistory)},
       without(without(kMenuRows, "Logout"), "My Orders"), without(without(kSidebarEntries, "Logout"), "My Orders")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AccountRig rig;
    if (c.disabled) rig.disable(*c.disabled);
    rig.router.go(QStringLiteral("/account"));
    auto* menu = rig.find<AccountPage>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->shownRows(), c.rows);
    rig.router.go(QStringLiteral("/account/exam-history"));
    auto* sidebar = rig.find<MoreSidebar>();
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->shownLabels(), c.entries);
  }
}

TEST(AccountArea, ASwitchAfterTheMenuIsShownClosesTheRowsUp) {
  AccountRig rig;
  rig.router.go(QStringLiteral("/account"));
  auto* menu = rig.find<AccountPage>();
  ASSERT_EQ(menu->shownRows().size(), 12);
  const int friendsTop = menu->row("Friends")->mapTo(menu, QPoint()).y();
  rig.disable({value(MobileAppFeatured::groups)});
  ASSERT_TRUE(eventually([&] { return menu->shownRows() == without(kMenuRows, "Groups"); }));
  EXPECT_FALSE(menu->row("Groups")->isVisible());
  settleLayouts();
  // The row under the hidden one moved up into its place.
  EXPECT_LT(menu->row("Friends")->mapTo(menu, QPoint()).y(), friendsTop);
}

TEST(AccountArea, TheActiveRouteMarksExactlyItsEntry) {
  AccountRig rig;
  rig.router.go(QStringLiteral("/account/exam-history"));
  awaitTask(rig.activeRoute->updateRoute(QStringLiteral("performance"), QStringLiteral("Performance")));
  auto* sidebar = rig.find<MoreSidebar>();
  for (const QString& label : kSidebarEntries) {
    SCOPED_TRACE(label.toStdString());
    EXPECT_EQ(sidebar->item(label)->isActive(), label == QStringLiteral("Performance Analysis"));
  }
}

TEST(AccountArea, ASidebarEntryTakesThePagesPlaceAndBecomesActive) {
  AccountRig rig;
  rig.router.go(QStringLiteral("/account"));
  rig.router.push(QStringLiteral("/account/exam-history"));
  clickOn(rig.find<MoreSidebar>()->item("Reminders"));
  ASSERT_TRUE(eventually([&] { return rig.on("account-reminders"); }));
  EXPECT_EQ(rig.router.depth(), 2);  // replaced, not stacked
  EXPECT_EQ(rig.activeRoute->activeName(), QStringLiteral("reminders"));
  EXPECT_TRUE(rig.find<MoreSidebar>()->item("Reminders")->isActive());
}

TEST(AccountArea, AMenuRowPushesItsRouteAndAnotherHashRowDoesNothing) {
  AccountRig rig;
  rig.router.go(QStringLiteral("/account"));
  clickOn(rig.find<AccountPage>()->row("View Profile"));
  ASSERT_TRUE(eventually([&] { return rig.on("profile"); }));
  EXPECT_EQ(rig.router.depth(), 2);
  rig.router.pop();
  MenuItem action{MobileAppFeatured::home, QStringLiteral("Something"), {}, QStringLiteral("#"), true};
  rig.find<AccountPage>()->activate(action);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.on("account"));
  EXPECT_EQ(rig.router.depth(), 1);
}

// Each frame built asks for the store's data once.
TEST(AccountArea, EveryFrameAsksForTheStoreDataOnce) {
  AccountRig rig;
  rig.router.go(QStringLiteral("/account/exam-history"));
  ASSERT_TRUE(eventually([&] { return rig.store->loads == 1; }));
  rig.router.replace(QStringLiteral("/account/saved-questions"));
  ASSERT_TRUE(eventually([&] { return rig.store->loads == 2; }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.store->loads, 2);
}

// The menu's "Logout" is the one sign-out: the stored member and token go whatever the service
// says, the service is asked to revoke the token when it can be reached, the holders on the
// sign-out list are reset, and the menu gives way to the login page. No overlay, no refusal.
TEST(AccountArea, TheMenusLogoutSignsOutOnlineAndWithTheServiceDown) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "service down");
    AccountRig rig;
    rig.signIn();
    QObject holder;
    int resets = 0;
    rig.resets->add(&holder, [&] { ++resets; });
    rig.router.go(QStringLiteral("/account"));
    if (!online) rig.f.goOffline();
    clickOn(rig.find<AccountPage>()->row("Logout"));
    ASSERT_TRUE(eventually([&] { return rig.on("login"); }));
    EXPECT_FALSE(rig.authBloc->isSignedIn());
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(awaitTask(rig.f.session->getUser()).has_value());
    EXPECT_FALSE(awaitTask(rig.f.session->getToken()).has_value());
    EXPECT_EQ(rig.snack(), QString());
    if (online) {
      ASSERT_TRUE(eventually([&] { return rig.sent("POST", "/api/members/v2/logout").size() == 1; }));
      EXPECT_EQ(rig.sent("POST", "/api/members/v2/logout")[0].header("Authorization"),
                std::optional<std::string>("Bearer demo-token-ada"));
    } else {
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_TRUE(rig.sent("POST", "/api/members/v2/logout").empty());
    }
  }
}

// The sidebar's "Logout" ends where every other "Logout" does: on the login page alone, nothing
// of the member's account pages left beneath it.
TEST(AccountArea, TheSidebarsLogoutSignsOutAndLeavesForTheLoginPage) {
  AccountRig rig;
  rig.signIn();
  rig.f.goOffline();
  rig.router.go(QStringLiteral("/main/0"));
  rig.router.push(QStringLiteral("/account/exam-history"));
  clickOn(rig.find<MoreSidebar>()->item("Logout"));
  ASSERT_TRUE(eventually([&] { return !rig.authBloc->isSignedIn(); }));
  EXPECT_FALSE(awaitTask(rig.f.session->getToken()).has_value());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.on("login")) << rig.router.currentLocation().toStdString();
  EXPECT_EQ(rig.router.depth(), 1);
  EXPECT_EQ(rig.activeRoute->activeName(), DesktopActiveRouteCubit::kHome);  // never active itself
}

// The menu gives way to the login only while it is the page on show; the account page on show
// above it leaves for the home page instead.
TEST(AccountArea, ASignOutOverTheMenuLeavesForTheHomePageNotTheLogin) {
  AccountRig rig;
  rig.signIn();
  rig.router.go(QStringLiteral("/account"));
  rig.router.push(QStringLiteral("/account/exam-history"));
  rig.authBloc->add(AuthLoggedOut{});
  ASSERT_TRUE(eventually([&] { return !rig.authBloc->isSignedIn(); }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(eventually([&] { return rig.on("main"); }));
  EXPECT_FALSE(rig.on("login"));
  EXPECT_EQ(rig.router.depth(), 1);
}

TEST(AccountArea, TheMenuAndTheFrameLookRightInBothLooks) {
  const AppPaletteGuard restorePalette;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    AccountRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.router.go(QStringLiteral("/account"));
    rig.shoot(QStringLiteral("account-menu"), dark);
    rig.router.go(QStringLiteral("/account/exam-history"));
    awaitTask(rig.activeRoute->updateRoute(QStringLiteral("exam-history"), QStringLiteral("Exam History")));
    rig.shoot(QStringLiteral("account-more-frame"), dark);
  }
}

}  // namespace account_area_test
