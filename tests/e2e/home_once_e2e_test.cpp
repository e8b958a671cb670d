// The home page starts once per opening: with the service offering a newer version, the update sheet
// shows once, the student closes it, goes three pages deeper by the sidebar and comes back with
// Escape, three times; the home page, built again on the way back, asks the service for no second
// version check and shows no second sheet. The sidebar's Home then opens home anew: its whole start
// runs again, with a new version check, its sheet, and new news, events and feed requests.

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
  // How often the service was asked for what the home page's start asks.
  struct Asked {
    std::size_t versions, news, events, feeds;
  };
  Asked asked() const {
    return {sent("GET", "/api/app/versions").size(), sent("GET", "/api/blog/v2").size(),
            sent("GET", "/api/events").size(), sent("GET", home_feed_routes::kPath).size()};
  }
};

TEST_F(HomeOnce, TheHomePageStartsOncePerOpeningAndTheSidebarsHomeOpensItAnew) {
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
      // Back, as the student presses it, to the home page the router built again.
      while (router->currentLocation() != QStringLiteral("/main/0")) {
        const int depth = router->depth();
        ASSERT_GT(depth, 1) << "trip " << trip;
        pressEscape(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return router->depth() == depth - 1; }, kWait)) << "trip " << trip;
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
    EXPECT_EQ(versionChecks(), checksAtStart);

    // Home by the sidebar, from a page above the older home: a new opening starts it all again.
    ASSERT_TRUE(deeperBySidebar(window, QStringLiteral("Chat"), QStringLiteral("/chats")));
    ASSERT_TRUE(settled(window));
    const Asked before = asked();
    ASSERT_TRUE(visitBySidebar(window, QStringLiteral("Home"), QStringLiteral("/main/0"), kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return updateSheetShown(window); }, kLongWait))
        << "no update sheet on the home page opened anew";
    ASSERT_TRUE(settled(window));
    const Asked after = asked();
    EXPECT_GT(after.versions, before.versions);
    EXPECT_GT(after.news, before.news);
    EXPECT_GT(after.events, before.events);
    EXPECT_GT(after.feeds, before.feeds);
    screenshot(window, QStringLiteral("home-once-e2e-anew.png"));
    // Back leads to the page seen just before.
    pressEscape(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updateSheetShown(window); }, kWait));
    pressEscape(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/chats"); }, kWait));
  });
  EXPECT_EQ(trips, 3);
  EXPECT_GT(checksAtStart, 0);
}

}  // namespace home_once_e2e_test
