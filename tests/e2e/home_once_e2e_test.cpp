// The home page starts once per visit: with the service offering a newer version, the update sheet
// shows once, the student closes it, goes three pages deeper by the sidebar and comes back, by Back
// and by the sidebar's Home, which brings the home page forward from the history, again and again;
// the home page, built again on the way back, asks the service for no second version check and
// shows no second sheet.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "core/common/widgets/sidebars/sidebar.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/home_feed_routes.h"
#include "program_once.h"

namespace home_once_e2e_test {

using namespace e2e;

// Escape, as the student presses it: to whatever holds the keyboard.
void pressEscape(QWidget* window) {
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Escape);
}

bool updateSheetShown(QWidget* window) { return shown(window, QStringLiteral("UpdateAvailable")) != nullptr; }

// Taps the sidebar's entry and waits for its page to show and take clicks; the "Study" section is
// opened first when the entry is in it and it is closed.
bool deeperBySidebar(QWidget* window, const QString& entry, const QString& location) {
  if (!program_steps::shownSidebarEntry(window, entry)) {
    QWidget* frame = shown(window, QStringLiteral("desktopMainPage"));
    if (!frame) return false;
    // Found by name: the program's classes are its own copies.
    for (QWidget* widget : frame->findChildren<QWidget*>(QStringLiteral("collapsibleSection"))) {
      auto* section = static_cast<CollapsibleSection*>(widget);
      if (section->title() == QStringLiteral("Study") && !section->isExpanded())
        QTest::mouseClick(section->header(), Qt::LeftButton, {}, section->header()->rect().center());
    }
  }
  // The page loader holds the window's clicks back until the page has what it asked for.
  return visitBySidebar(window, entry, location, kWait,
                        [window] { return shown(window, QStringLiteral("loadingOverlay")) == nullptr; });
}

class HomeOnce : public DemoServiceTest {
 protected:
  long versionChecks() const { return static_cast<long>(sent("GET", "/api/app/versions").size()); }
};

TEST_F(HomeOnce, TheUpdateSheetShowsOnceHoweverOftenTheHomePageIsBuiltAgain) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  home_feed_routes::install(service_);
  service_.on("GET", "/api/app/versions",
              FakeReply::json(200, R"({"status":1,"message":"ok","data":{"windows":"99.0.0","android":"5.1.0",)"
                                   R"("ios":"5.1.0"}})"));
  storeDemoMemberSession();
  if (HasFatalFailure()) return;
  int trips = 0;
  long checksAtStart = 0;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return updateSheetShown(window); }, kLongWait));
    screenshot(window, QStringLiteral("home-once-e2e-update.png"));
    pressEscape(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updateSheetShown(window); }, kWait));
    ASSERT_TRUE(settled(window));
    // One check: whether the installed version is behind, then which version is the latest.
    checksAtStart = versionChecks();
    const auto homeOnShow = [&] {
      return QTest::qWaitFor(
          [&] {
            return router->currentLocation() == QStringLiteral("/main/0") &&
                   shown(window, QStringLiteral("homePageDesktop"));
          },
          kWait);
    };
    QPointer<QWidget> home = shown(window, QStringLiteral("homePageDesktop"));
    for (int trip = 0; trip < 3; ++trip) {
      // Three pages on the home page: it gives up its view.
      ASSERT_TRUE(deeperBySidebar(window, QStringLiteral("Chat"), QStringLiteral("/chats"))) << "trip " << trip;
      ASSERT_TRUE(deeperBySidebar(window, QStringLiteral("All Simulators"), QStringLiteral("/test")))
          << "trip " << trip;
      ASSERT_TRUE(deeperBySidebar(window, QStringLiteral("Novels"), QStringLiteral("/main/novels"))) << "trip " << trip;
      if (trip == 1) {
        // Home by the sidebar: the home page comes forward from the history, built again.
        ASSERT_TRUE(visitBySidebar(window, QStringLiteral("Home"), QStringLiteral("/main/0"), kWait));
      } else {
        // Back, as the student presses it, to the home page the router built again.
        while (router->currentLocation() != QStringLiteral("/main/0")) {
          const int depth = router->depth();
          ASSERT_GT(depth, 1) << "trip " << trip;
          pressEscape(window);
          ASSERT_TRUE(QTest::qWaitFor([&] { return router->depth() == depth - 1; }, kWait)) << "trip " << trip;
        }
      }
      ASSERT_TRUE(homeOnShow()) << "trip " << trip;
      QWidget* again = shown(window, QStringLiteral("homePageDesktop"));
      EXPECT_TRUE(!home || home.data() != again) << "the home page was not built again on trip " << trip;
      home = again;
      ASSERT_TRUE(settled(window));
      EXPECT_FALSE(updateSheetShown(window)) << "the update sheet came back on trip " << trip;
      ++trips;
    }
    screenshot(window, QStringLiteral("home-once-e2e-back.png"));
  });
  EXPECT_EQ(trips, 3);
  EXPECT_GT(checksAtStart, 0);
  EXPECT_EQ(versionChecks(), checksAtStart);
}

}  // namespace home_once_e2e_test
