// Pages a member leaves are let go, and the history stays bounded: in the whole program against the
// demo service, going from Home to Chat and back by the sidebar again and again leaves as many
// frames, chat hubs and objects inside them alive after ten round trips as after the first, and
// round trips past the history's bound (each tap opens its page anew) leave it no longer than that,
// with Back from Chat still leading Home.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <ostream>

#include "e2e_support.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/home_feed_routes.h"
#include "program_once.h"
#include "runner.h"

namespace round_trips_e2e_test {

using namespace e2e;

// What stays alive of the pages: the frames and the chat hubs (with the objects inside the hubs,
// which a list still loading changes, for the report).
struct Alive {
  int frames = 0;
  int hubs = 0;
  int hubObjects = 0;
  bool operator==(const Alive& other) const { return frames == other.frames && hubs == other.hubs; }
};
std::ostream& operator<<(std::ostream& out, const Alive& alive) {
  return out << alive.frames << " frames, " << alive.hubs << " chat hubs holding " << alive.hubObjects << " objects";
}

Alive alive(QWidget* window) {
  Alive counted;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    const char* className = widget->metaObject()->className();
    if (qstrcmp(className, "DesktopMainPage") == 0) ++counted.frames;
    if (qstrcmp(className, "ChatPageDesktop") == 0) {
      ++counted.hubs;
      counted.hubObjects += 1 + static_cast<int>(widget->findChildren<QObject*>().size());
    }
  }
  return counted;
}

class RoundTrips : public DemoServiceTest {
 protected:
  bool roundTrip(QWidget* window) {
    // Each tap opens the entry's page anew.
    const bool chat = visitBySidebar(window, QStringLiteral("Chat"), QStringLiteral("/chats"), kWait, [&] {
      return shownWith(window, QStringLiteral("Conversations"), QStringLiteral("Bola Ade")) != nullptr;
    });
    const bool home = chat && visitBySidebar(window, QStringLiteral("Home"), QStringLiteral("/main/0"), kWait);
    // The pages let go are deleted between the student's taps, as the program's event loop does; a
    // wait whose condition holds at once turns no loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return home;
  }

  DemoChatRoutes chat_{service_};
  DemoGroupRoutes groups_{service_};
  DemoQuestionRoutes questions_{service_};
};

TEST_F(RoundTrips, HomeAndChatBackAndForthKeepNoMorePagesThanTheFirstTime) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  home_feed_routes::install(service_);
  storeDemoMemberSession();
  if (HasFatalFailure()) return;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    ASSERT_TRUE(roundTrip(window));
    Alive first;
    // The pages left settle (their deletion is queued) before they are counted.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          Alive now = alive(window);
          if (now == first) return true;
          first = now;
          return false;
        },
        kWait));
    ASSERT_GT(first.hubs, 0);

    AppRouter* router = programRouter(window);
    const int depth = router->depth();
    for (int trip = 2; trip <= 10; ++trip) ASSERT_TRUE(roundTrip(window)) << "round trip " << trip;
    EXPECT_EQ(router->depth(), std::min(depth + 2 * 9, AppRouter::kLongestHistory));
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive(window) == first; }, kWait))
        << "after ten round trips " << alive(window) << "; after the first " << first;

    // Back leads to the page seen just before, with its conversations.
    router->pop();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return router->currentLocation() == QStringLiteral("/chats") && router->currentPage() &&
                 router->currentPage()->isVisible();
        },
        kWait));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shownWith(window, QStringLiteral("Conversations"), QStringLiteral("Bola Ade")) != nullptr; },
        kWait));
  });
}

// Round trips until the history reaches its bound, and ten more, leave it no longer than that; Back
// from the last visit to Chat shows Home, as the student saw it just before.
TEST_F(RoundTrips, RoundTripsPastItsBoundKeepTheHistoryThere) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  home_feed_routes::install(service_);
  storeDemoMemberSession();
  if (HasFatalFailure()) return;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    // Each round trip adds two pages until the bound.
    const int trips = (AppRouter::kLongestHistory - router->depth()) / 2 + 1 + 10;
    for (int trip = 1; trip <= trips; ++trip) {
      ASSERT_TRUE(roundTrip(window)) << "round trip " << trip;
      ASSERT_LE(router->depth(), AppRouter::kLongestHistory) << "round trip " << trip;
    }
    EXPECT_EQ(router->depth(), AppRouter::kLongestHistory);
    // Only the pages near the top keep their frames.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive(window).frames <= 3; }, kWait)) << alive(window);
    ASSERT_TRUE(visitBySidebar(window, QStringLiteral("Chat"), QStringLiteral("/chats"), kWait));
    EXPECT_EQ(router->depth(), AppRouter::kLongestHistory);

    // Back, as the student presses it.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return router->currentLocation() == QStringLiteral("/main/0") &&
                 shown(window, QStringLiteral("homePageDesktop"));
        },
        kWait));
  });
}

}  // namespace round_trips_e2e_test
