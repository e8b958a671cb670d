// The narrow home page: its grid at 600 wide, the back request with and without a page below,
// the exit sheet, the top bar's border following the scroll, and the update sheet that names the
// Windows version and stays away while question updates are switched off.
#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/rounded_button.h"
#include "core/router/back_requests.h"
#include "core/utils/app_tables.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/widgets/app_bar_actions.h"
#include "features/home/presentation/widgets/auth_card.h"
#include "features/home/presentation/widgets/home_sections.h"
#include "home_rig.h"

namespace home_page_test {

using F = MobileAppFeatured;

// Opens the home page in a real window through HomeRig and checks what the user would meet there.
// Each test builds its own rig, opens a location, waits for the window to settle or for a
// condition to hold, then reads the page, the router, the overlay's sheets and the fake service's
// recorded requests. Settings that shape the opening are changed before openAt, because opening
// starts the page's loads and its update check. This helper returns the first sheet still open
// whose content is an update notice, or null, so tests can poll it for arrival and compare it with
// null for absence.
UpdateAvailable* updateSheet(const HomeRig& rig) {
  for (OverlaySheet* sheet : rig.host()->sheets())
    if (!sheet->isClosed())
      if (auto* found = qobject_cast<UpdateAvailable*>(sheet->content())) return found;
  return nullptr;
}

TEST(HomePage, TheGridFollowsTheWindowWidth) {
  // 600 is the last width with two columns and 601 the first with four. Four links make two rows
  // in the first case and one in the others, hence the two heights.
  const struct {
    int width;
    int columns;
    int height;
  } rows[] = {{600, 2, 360}, {601, 4, 150}, {1280, 4, 150}};
  for (const auto& row : rows) {
    HomeRig rig;
    rig.openAt(QStringLiteral("/home"), row.width);
    auto* page = rig.page<HomePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(rig.window.get()));
    auto* grid = page->findChild<QuickLinkGrid*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columns(), row.columns) << row.width;
    EXPECT_EQ(grid->height(), row.height) << row.width;
    // The four links stand whole inside the grid.
    for (QuickLinkTile* tile : grid->tiles()) EXPECT_TRUE(grid->rect().contains(tile->geometry())) << row.width;
  }
}

// The same request is made over two histories: with news below, home lets it through and the
// router pops; with nothing below, the page takes it and asks first.
TEST(HomePage, ABackRequestPassesWithAPageBelowAndOtherwiseAsksToLeave) {
  HomeRig rig;
  rig.openAt(QStringLiteral("/news"));
  rig.router->push(QStringLiteral("/home"));
  ASSERT_TRUE(settled(rig.window.get()));
  ASSERT_NE(rig.page<HomePage>(), nullptr);
  EXPECT_EQ(BackRequests::request(rig.window.get()), BackOutcome::popped);
  EXPECT_EQ(rig.router->currentLocation(), "/news");

  // Unlike the push above, this leaves no page below home, so the request has nothing to pop to.
  rig.router->go(QStringLiteral("/home"));
  ASSERT_TRUE(settled(rig.window.get()));
  auto* page = rig.page<HomePage>();
  ASSERT_NE(page, nullptr);
  // The counter takes the place of the page's quit action, so leaving shows as a step from 0 to 1.
  int quits = 0;
  page->setQuitAction([&quits] { ++quits; });
  EXPECT_EQ(BackRequests::request(rig.window.get()), BackOutcome::intercepted);
  // The request answers at once, but the sheet may come up later, so it is polled for.
  ASSERT_TRUE(eventually([&] { return qobject_cast<ConfirmModal*>(rig.top()) != nullptr; }));
  QWidget* sheet = rig.top();
  const QStringList texts = HomeRig::shownTexts(sheet);
  EXPECT_TRUE(texts.contains(HomePage::kExitMessage));
  // The labels are matched by button text, while the clicks below find their buttons by object
  // name.
  for (const char* label : {"Yes, leave", "No, later"}) {
    bool found = false;
    for (RoundedButton* button : sheet->findChildren<RoundedButton*>())
      if (button->text() == QLatin1String(label)) found = true;
    EXPECT_TRUE(found) << label;
  }
  QWidget* later = sheet->findChild<QWidget*>(QStringLiteral("cancelButton"));
  ASSERT_NE(later, nullptr);
  QTest::mouseClick(later, Qt::LeftButton, {}, later->rect().center());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(qobject_cast<ConfirmModal*>(rig.top()), nullptr);
  EXPECT_EQ(quits, 0);

  // Declining must leave the interceptor in place, so a second request is caught just like the
  // first.
  EXPECT_EQ(BackRequests::request(rig.window.get()), BackOutcome::intercepted);
  ASSERT_TRUE(eventually([&] { return qobject_cast<ConfirmModal*>(rig.top()) != nullptr; }));
  QWidget* leave = rig.top()->findChild<QWidget*>(QStringLiteral("confirmButton"));
  ASSERT_NE(leave, nullptr);
  QTest::mouseClick(leave, Qt::LeftButton, {}, leave->rect().center());
  // Nothing waits between the click and this check: the quit action has to run within the click
  // itself.
  EXPECT_EQ(quits, 1);

  // Gone with the page: the interceptor is let go.
  const int before = BackRequests::interceptorCount();
  // The count is static, not the page's own, so it is compared with the value taken while home was
  // still up. Leaving home must lower it by exactly one.
  rig.router->go(QStringLiteral("/news"));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(BackRequests::interceptorCount(), before - 1);
}

TEST(HomePage, TheTopBarBorderFollowsTheScroll) {
  HomeRig rig;
  // The window is kept low so that the content is taller than the view and there is something to
  // scroll.
  rig.openAt(QStringLiteral("/home"), 800, 500);
  auto* page = rig.page<HomePage>();
  ASSERT_TRUE(rig.listsSettled());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->topBar()->height(), HomePage::kTopBarHeight);
  EXPECT_FALSE(page->showsDivider());
  QScrollBar* bar = page->scrollArea()->verticalScrollBar();
  // A scroll bar clamps its value to its range. With a maximum of 0 the step to 1 would stay at 0,
  // and the divider checks below would say nothing about the page.
  ASSERT_GT(bar->maximum(), 0);
  // One pixel is the smallest move off the top, and it must already show the border; there is no
  // threshold to pass.
  bar->setValue(1);
  EXPECT_TRUE(page->showsDivider());
  bar->setValue(bar->maximum());
  EXPECT_TRUE(page->showsDivider());
  bar->setValue(0);
  EXPECT_FALSE(page->showsDivider());
}

TEST(HomePage, TheUpdateSheetNamesTheWindowsVersion) {
  // The two platforms get different versions, so a page that read the Android entry would show
  // 9.9.9 and fail here.
  HomeRig rig("5.2.0", "9.9.9");
  rig.openAt(QStringLiteral("/home"), 800);
  auto* page = rig.page<HomePage>();
  ASSERT_TRUE(eventually([&] { return updateSheet(rig) != nullptr; }));
  EXPECT_EQ(page->latestVersion(), "5.2.0");
  EXPECT_TRUE(HomeRig::shownTexts(updateSheet(rig)).join(' ').contains(QStringLiteral("5.2.0")));
}

TEST(HomePage, NoUpdateSheetWhileQuestionUpdatesAreOff) {
  HomeRig rig("5.2.0");
  switchOff(*rig.customization, {value(F::questionUpdates)});
  rig.openAt(QStringLiteral("/home"), 800);
  // A missing sheet proves something only once the version request has gone out and the window has
  // settled; before that it might merely be late.
  ASSERT_TRUE(eventually([&] { return !requestsTo(rig.service, "GET", "/api/app/versions").empty(); }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(updateSheet(rig), nullptr);
}

// The loads and the update check run once per opening: the page built again under newer pages, on
// the way back, asks the service for nothing of them again.
TEST(HomePage, AHomeBuiltAgainForTheSameOpeningStartsNothingAgain) {
  HomeRig rig("5.2.0");
  rig.openAt(QStringLiteral("/home"), 800);
  // The guarded pointer turns null when the page is deleted, which is how the test later knows
  // that the view was let go.
  QPointer<HomePage> first = rig.page<HomePage>();
  ASSERT_TRUE(eventually([&] { return updateSheet(rig) != nullptr; }));
  ASSERT_TRUE(rig.listsSettled());
  // The first sheet is closed here, so an update sheet found after the way back could only be a
  // new one.
  rig.host()->closeTop();
  ASSERT_TRUE(settled(rig.window.get()));
  const auto versionChecks = requestsTo(rig.service, "GET", "/api/app/versions").size();

  const auto homeShownAgain = [&] {
    return eventually([&] {
      HomePage* page = rig.page<HomePage>();
      return rig.router->currentLocation() == QStringLiteral("/home") && page && page != first && page->isVisible();
    });
  };
  // Three pages above it: the router lets its view go, then builds it again on the way back.
  for (const char* location : {"/news", "/events", "/store"}) rig.router->push(QString::fromLatin1(location));
  // Without this wait the pops might return to the first page itself, and nothing would have been
  // built again.
  ASSERT_TRUE(eventually([&] { return first.isNull(); }));
  for (int back = 0; back < 3; ++back) rig.router->pop();
  ASSERT_TRUE(homeShownAgain());
  ASSERT_TRUE(settled(rig.window.get()));

  EXPECT_EQ(updateSheet(rig), nullptr);
  EXPECT_EQ(requestsTo(rig.service, "GET", "/api/app/versions").size(), versionChecks);
  // A new visit starts again.
  rig.router->go(QStringLiteral("/home"));
  // Going to the same location anew counts as another opening, so the closed sheet must come up
  // once more.
  EXPECT_TRUE(eventually([&] { return updateSheet(rig) != nullptr; }));
}

TEST(HomePage, AMemberWithoutPromotionsStartsWithTheSimulators) {
  HomeRig rig;
  rig.storeSignedIn();
  switchOff(*rig.customization, {value(F::promosBanner)});
  rig.openAt(QStringLiteral("/home"), 800);
  auto* page = rig.page<HomePage>();
  ASSERT_TRUE(eventually([&] { return rig.auth->isSignedIn(); }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->greeting()->text(), " Hello, Ada obi ");
  EXPECT_EQ(page->findChild<AuthCard*>(), nullptr);
  auto* promo = page->findChild<QWidget*>(QStringLiteral("homePromo"));
  ASSERT_NE(promo, nullptr);
  // The promotions' holder stays in the page with an empty layout, so the sections below move up
  // without it being removed.
  EXPECT_EQ(promo->layout()->count(), 0);
  // The simulators stand one under another; narrow links push their route names as they are.
  auto* shortcuts = page->findChild<SimulatorShortcuts*>();
  ASSERT_NE(shortcuts, nullptr);
  const QList<QWidget*> cards = shortcuts->cards();
  ASSERT_EQ(cards.size(), 2);
  // Both corners are mapped to the page, since positions within different parents could not be
  // compared.
  EXPECT_GT(cards[1]->mapTo(page, QPoint()).y(), cards[0]->mapTo(page, QPoint()).y());
  ASSERT_TRUE(rig.listsSettled());
  ASSERT_TRUE(settled(rig.window.get()));
  rig.shootLooks(QStringLiteral("home-narrow-member"));
  // Taking the screenshots goes to the location again under each look and builds the page anew, so
  // the earlier pointer must not be used past this point.
  page = rig.page<HomePage>();
  const QList<QuickCardModel>& all = quickCardItems();
  // The search result is dereferenced directly, so the id must be one that the table holds.
  auto card = [&](int id) { return *std::find_if(all.begin(), all.end(), [id](auto& c) { return c.id == id; }); };
  page->openQuickLink(card(8));
  EXPECT_EQ(rig.router->currentLocation(), "/account");
}

}  // namespace home_page_test
