// The leaderboard in the whole application against the demo service: from the CBT landing page's
// badge to the board, another tab, its second page by scrolling to the end, a week from the week
// sheet, and a member's "View History" beside the board; in the light look and the dark one. The
// board (also at 1920 x 1080), the week sheet and the history are saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "fake_service/ranking_routes.h"
#include "features/ranking/presentation/bloc/ranking_bloc.h"
#include "program_once.h"
#include "runner.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace leaderboard_e2e_test {

using namespace e2e;

// The rows the board shows once no page is on its way.
int shownRows(const std::shared_ptr<RankingBloc>& bloc) {
  const auto* loaded = std::get_if<RankingLoaded>(&bloc->state());
  return loaded && !bloc->pages().isLoading() ? int(loaded->rankings.size()) : -1;
}

// The board's tab with that label.
QAbstractButton* tab(QWidget* window, const QString& label) {
  QWidget* tabs = shown(window, QStringLiteral("leaderboardTabs"));
  if (!tabs) return nullptr;
  for (auto* button : tabs->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text() == label) return button;
  return nullptr;
}

// The leaderboard's rows, as the scroll area that holds them.
QAbstractScrollArea* rankingRows(QWidget* window) {
  QWidget* list = shown(window, QStringLiteral("rankingList"));
  return list ? list->findChild<QAbstractScrollArea*>() : nullptr;
}

class Leaderboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    demo_routes::install(service_, kDemoData);
  }

  // The ranking requests sent so far, as their targets.
  std::vector<std::string> rankingTargets() const {
    std::vector<std::string> targets;
    for (const RecordedRequest& request : service_.requests())
      if (request.path == RankingRoutes::kRankingPath) targets.push_back(request.target);
    return targets;
  }
  std::size_t historyRequests() const {
    std::size_t count = 0;
    for (const RecordedRequest& request : service_.requests())
      if (request.path.starts_with(RankingRoutes::kHistoryPrefix)) ++count;
    return count;
  }

  // From the landing page's badge to the board, with its first page on show.
  void openBoard(QWidget* window, const std::shared_ptr<RankingBloc>& bloc) {
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->go(QStringLiteral("/main/0"));
    router->pushNamed(QStringLiteral("test"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("leaderboardBadge")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QLatin1String("leadersboard"); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownRows(bloc) == 22 && shown(window, "rankCard"); }, kWait));
  }

  // "View History" on the first card: the member's last exams in the side sheet.
  void openHistory(QWidget* window) {
    const std::size_t before = historyRequests();
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("viewHistoryButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* details = shown(window, QStringLiteral("leadersboardDetailsPage"));
          return details && !details->findChildren<QWidget*>(QStringLiteral("performanceCard")).isEmpty();
        },
        kWait));
    EXPECT_EQ(historyRequests(), before + 1);
    ASSERT_TRUE(atRest(window)) << "the sheet never came to rest";
  }

  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  RankingRoutes ranking_{service_};
};

TEST_F(Leaderboard, FromTheBadgeATabItsSecondPageAWeekAndAMembersHistoryInBothLooks) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool walked = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")); }, kLongWait));
    atDesignSize(window);
    std::shared_ptr<RankingBloc> bloc = programHolder<RankingBloc>(window);
    ASSERT_NE(bloc, nullptr);
    openBoard(window, bloc);
    if (HasFatalFailure()) return;
    EXPECT_EQ(rankingTargets().back(), RankingRoutes::kRankingPath + "?limit=22&offset=0&view_option=challenge");
    atDesignSize(window);
    screenshot(window, QStringLiteral("leaderboard-e2e-light.png"));
    // On a large screen the cards widen: their chips and button still read in full.
    atSize(window, QSize(1920, 1080));
    screenshot(window, QStringLiteral("leaderboard-e2e-1920-light.png"));
    atDesignSize(window);

    // Another board: its first page afresh.
    QAbstractButton* jamb = tab(window, QStringLiteral("JAMB"));
    ASSERT_NE(jamb, nullptr);
    QTest::mouseClick(jamb, Qt::LeftButton, {}, jamb->rect().center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return rankingTargets().back() ==
                     RankingRoutes::kRankingPath + "?limit=22&offset=0&view_option=jamb&simulator=jamb" &&
                 shownRows(bloc) == 22;
        },
        kWait));
    auto* heading = qobject_cast<QLabel*>(shown(window, QStringLiteral("rankingHeading")));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("JAMB Ranking"));

    // Scrolled to the end: the second page joins the first, places counting on.
    QAbstractScrollArea* rows = rankingRows(window);
    ASSERT_NE(rows, nullptr);
    QScrollBar* bar = rows->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, kWait));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownRows(bloc) == 44; }, kWait));
    EXPECT_EQ(rankingTargets().back(),
              RankingRoutes::kRankingPath + "?limit=22&offset=22&view_option=jamb&simulator=jamb");

    // A week from the week sheet: the board of that week from its first page, named in the heading.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("weekPickerButton")));
    QListWidget* weeks = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (weeks = qobject_cast<QListWidget*>(shown(window, QStringLiteral("weekList")))) != nullptr; },
        kWait));
    ASSERT_TRUE(atRest(window)) << "the sheet never came to rest";
    screenshot(window, QStringLiteral("leaderboard-e2e-weeks-light.png"));
    QListWidgetItem* chosen = nullptr;
    for (int i = 1; i < weeks->count() && !chosen; ++i) {
      const QString week = weeks->item(i)->data(Qt::UserRole).toString();
      // Week 3 of the demo board is empty.
      if (!week.startsWith(QStringLiteral("%1-").arg(RankingRoutes::kEmptyWeekNumber))) chosen = weeks->item(i);
    }
    ASSERT_NE(chosen, nullptr);
    const QString week = chosen->data(Qt::UserRole).toString();
    weeks->scrollToItem(chosen);
    QTest::mouseClick(weeks->viewport(), Qt::LeftButton, {}, weeks->visualItemRect(chosen).center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return rankingTargets().back() ==
                     RankingRoutes::kRankingPath +
                         "?limit=22&offset=0&view_option=jamb&simulator=jamb&week=" + week.toStdString() &&
                 shownRows(bloc) == 22 && !shown(window, QStringLiteral("weekPicker"));
        },
        kWait));
    auto* weekLabel = qobject_cast<QLabel*>(shown(window, QStringLiteral("rankingWeek")));
    ASSERT_NE(weekLabel, nullptr);
    EXPECT_EQ(weekLabel->text(), QStringLiteral("Week ") + week);

    // A member's history beside the board, which keeps its rows.
    bar->setValue(0);
    openHistory(window);
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("leaderboard-e2e-history-light.png"));
    EXPECT_EQ(std::get_if<RankingLoaded>(&bloc->state()), nullptr);
    ASSERT_TRUE(bloc->lastList().has_value());
    EXPECT_EQ(bloc->lastList()->rankings.size(), 22);

    // The dark look, from the badge again.
    QWidget* sheet = shown(window, QStringLiteral("overlaySheet"));
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("leadersboardDetailsPage")); }, kWait));
    setLook(window, ThemeMode::dark);
    openBoard(window, bloc);
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("leaderboard-e2e-dark.png"));
    openHistory(window);
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("leaderboard-e2e-history-dark.png"));
    walked = true;
  });
  EXPECT_TRUE(walked);
}

}  // namespace leaderboard_e2e_test
