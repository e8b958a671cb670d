// The home page starts once per visit: with the service offering a newer version, the update sheet
// shows once, the student closes it, goes four pages deeper by the sidebar and comes back with Back
// again and again; the home page, built again on the way back, asks the service for no second
// version check and shows no second sheet.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>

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

// Taps the sidebar's entry and waits for the one page it pushes to show.
bool deeperBySidebar(QWidget* window, const QString& entry) {
  AppRouter* router = programRouter(window);
  if (!router || !QTest::qWaitFor([&] { return program_steps::shownSidebarEntry(window, entry) != nullptr; }, kWait))
    return false;
  const int depth = router->depth();
  QWidget* item = program_steps::shownSidebarEntry(window, entry);
  QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
  return QTest::qWaitFor(
      [&] {
        QWidget* page = router->currentPage();
        return router->depth() == depth + 1 && page && page->isVisible();
      },
      kWait);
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
    const int homeDepth = router->depth();
    for (int trip = 0; trip < 3; ++trip) {
      for (const char* entry : {"Chat", "All Simulators", "Chat", "All Simulators"})
        ASSERT_TRUE(deeperBySidebar(window, QString::fromLatin1(entry))) << entry << " on trip " << trip;
      // Back, as the student presses it, to the home page the router built again.
      while (router->depth() > homeDepth) {
        const int depth = router->depth();
        pressEscape(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return router->depth() == depth - 1; }, kWait)) << "trip " << trip;
      }
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return router->currentLocation() == QStringLiteral("/main/0") &&
                   shown(window, QStringLiteral("homePageDesktop"));
          },
          kWait));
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
