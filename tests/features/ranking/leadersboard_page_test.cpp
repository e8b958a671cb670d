// The leaderboard pages over real parts: RankingBloc on the demo leaderboard of the fake service,
// the pages in a window with its providers, router and overlay host. The edge cases of the
// boards, paging and week as one table; the rows, the member history and the looks after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/list_foot_row.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "features/my_account/presentation/widgets/performance_card.h"
#include "features/ranking/presentation/pages/leadersboard_page.h"
#include "features/ranking/presentation/widgets/rank_card.h"
#include "ranking_fixture.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace leadersboard_page_test {

using Json = nlohmann::ordered_json;

// Tests append the offset right after this prefix and compare whole targets, so the order of the
// query parameters is part of what they check: kBase + "22&view_option=custom&simulator=custom" is
// the second page of the custom board.
const std::string kBase = "/api/classroom/v2/exam_ranking?limit=22&offset=";

// The members are public because the steps in kSteps are plain lambdas that reach into the fixture
// from outside the class.
class LeadersboardTest : public ::testing::Test {
 public:
  // Dropping the window takes the widget tree with it while bloc_ and f_ still exist. The look
  // tests also call this by hand at the end of a round; the framework's own call then resets an
  // empty pointer, which does nothing.
  void TearDown() override { window_.reset(); }

  // The app's window with the leaderboard on its route.
  void open(const QString& location = QStringLiteral("/leadersboard"), QVariant extra = {}) {
    // A second call in one test replaces the bloc and the window but keeps f_ and its fake
    // service. Pointers to pages of the earlier window are dead after it.
    bloc_ = f_.rankingBloc();
    window_ = std::make_unique<QWidget>();
    // The provider reads bloc_ through the fixture when it is called, so bloc_ has to be set
    // before the pages ask for it.
    auto* scope = new ProviderScope(std::vector<Provider>{Provider::of<RankingBloc>([this] { return bloc_; })}, nullptr,
                                    window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    // Without this the layout's default margins would make the pages smaller than the window sizes
    // the look tests name.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    router_ = new AppRouter(scope);
    registerRankingPages(*router_);
    // An empty widget takes the place of the home page, so the route under the leaderboard needs
    // no parts of its own.
    router_->setPageBuilder(QStringLiteral("HomePage"),
                            [](const RouteMatch& match) { return new QWidget(match.host); });
    OverlayHost::of(window_.get())->setRouter(router_);
    scope->setChild(new RouterView(*router_, scope));
    window_->resize(1280, 720);
    // The window has to be shown: isVisible() is false for a child of a hidden window, and the
    // calendar and week checks rely on it.
    window_->show();
    router_->go(QStringLiteral("/home"));
    // The location is pushed over home rather than gone to, so the tested page has a route beneath
    // it.
    router_->push(location, std::move(extra));
  }

  // Null when the current page is of another type, as on the details routes, where the tests cast
  // currentPage() themselves. A history opened from a row leaves the leaderboard current, so this
  // still works behind the sheet.
  LeadersboardPage* page() const { return qobject_cast<LeadersboardPage*>(router_->currentPage()); }
  OverlayHost* host() const { return OverlayHost::of(window_.get()); }

  // Waits until the list shows `count` rows.
  bool showsRows(int count) {
    // Three things must hold together: the list is in its content phase, the bloc's current state
    // is a list of that length, and no page is loading. While a member history is the bloc's
    // state, get_if gives null and the wait goes on. An empty board has another phase, so
    // showsRows(0) is no way to wait for one.
    return eventually([&] {
      const auto* loaded = std::get_if<RankingLoaded>(&bloc_->state());
      return page()->listView()->phase() == StatusListView::Phase::content && loaded &&
             loaded->rankings.size() == count && !bloc_->pages().isLoading();
    });
  }

  // A failed ASSERT in here leaves this helper but not the test that called it; the row count
  // awaited afterwards is what stops that test.
  void scrollToEnd() {
    QScrollBar* bar = page()->listView()->list()->verticalScrollBar();
    // The bar's range is 0 until the rows are laid out. Setting the value to 0 then would move
    // nothing, and no next page would be asked for.
    ASSERT_TRUE(eventually([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
  }

  std::vector<std::string> targets() const { return f_.rankingTargets(); }

  // Walks the rows from the top and stops at the first one without a widget. Rows are built later
  // than the bloc's state arrives, so the result can be shorter than the board; callers wait until
  // it holds as many cards as they read.
  std::vector<RankCard*> cards() const {
    std::vector<RankCard*> found;
    for (int i = 0;; ++i) {
      QWidget* row = page()->listView()->list()->builtRow(i);
      if (!row) break;
      if (auto* card = qobject_cast<RankCard*>(row)) found.push_back(card);
    }
    return found;
  }

  // Members are destroyed in reverse order, so the window goes before the bloc and the bloc before
  // the fixture that supplied it. Keep this order.
  RankingFixture f_;
  std::shared_ptr<RankingBloc> bloc_;
  std::unique_ptr<QWidget> window_;
  // Null until open() runs, and replaced by each further open().
  AppRouter* router_ = nullptr;
};

struct Step {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::function<void(LeadersboardTest&)> run;
};

// Joins the fixture with the table, so each step runs as its own test on a fresh fixture with an
// empty window and its own service.
class LeadersboardCases : public LeadersboardTest, public ::testing::WithParamInterface<Step> {};

TEST_P(LeadersboardCases, Hold) { GetParam().run(*this); }

// Must stay above the INSTANTIATE line, which reads the table while the program's statics are set
// up.
const Step kSteps[] = {
    {"OpeningAsksTheChallengeBoardThenCbtAndItsNextPage",
     [](LeadersboardTest& t) {
       auto& self = t;
       self.open();
       ASSERT_TRUE(self.showsRows(22));
       // The opening tab is the challenge board, which sends no simulator.
       EXPECT_EQ(self.targets().front(), kBase + "0&view_option=challenge");
       self.page()->tabs()->setCurrentIndex(4);
       ASSERT_TRUE(self.showsRows(22));
       // Both boards give 22 rows, so the count alone can't tell them apart; the target does.
       EXPECT_EQ(self.targets().back(), kBase + "0&view_option=custom&simulator=custom");
       EXPECT_EQ(self.page()->headingLabel()->text(), "CBT Ranking");
       self.scrollToEnd();
       // The second page is added to the first: 22 + 22 = 44, asked for with offset 22.
       ASSERT_TRUE(self.showsRows(44));
       EXPECT_EQ(self.targets().back(), kBase + "22&view_option=custom&simulator=custom");
       // Challenge, custom at 0 and custom at 22 make three; a fourth would mean that reaching the
       // end asked twice.
       EXPECT_EQ(self.targets().size(), 3u);
     }},
    {"WeeklyAndDailySendNoSimulatorAndDailyHasNoCalendar",
     [](LeadersboardTest& t) {
       auto& self = t;
       self.open();
       ASSERT_TRUE(self.showsRows(22));
       // The tabs are switched without waiting for replies, so requests overlap here. The button's
       // visibility must follow the tab at once, not the reply.
       for (int tab = 0; tab < 7; ++tab) {
         self.page()->tabs()->setCurrentIndex(tab);
         EXPECT_EQ(self.page()->calendarButton()->isVisible(), tab != 6) << tab;
       }
       // Index 0 is already current and asks for nothing new, so the opening request and tabs 1 to
       // 6 make seven.
       ASSERT_TRUE(eventually([&] { return self.targets().size() == 7; }));
       const std::vector<std::string> sent = self.targets();
       // Whole targets are compared, so a simulator parameter after the key would make the search
       // fail. The position is left open.
       for (const char* key : {"weekly", "daily"})
         EXPECT_NE(std::find(sent.begin(), sent.end(), kBase + "0&view_option=" + key), sent.end()) << key;
     }},
    {"AShortNextPageEndsWithNoMoreData",
     [](LeadersboardTest& t) {
       auto& self = t;
       Json rows = RankingRoutes::board("jamb", "");
       // Cuts rows from up to from + count out of the demo board: reply(22, 5) holds rows 22 to
       // 26, so the board needs at least 27.
       auto reply = [&](int from, int count) {
         Json page = Json::array();
         for (int i = from; i < from + count; ++i) page.push_back(rows[static_cast<std::size_t>(i)]);
         return FakeReply::json(200, Json{{"status", 1}, {"data", {{"rankings", page}}}}.dump());
       };
       // The replies are handed out by order of request, not by offset or tab, so the jamb rows
       // also answer the opening challenge board.
       self.f_.service.onSequence("GET", RankingRoutes::kRankingPath, {reply(0, 22), reply(22, 5)});
       self.open();
       ASSERT_TRUE(self.showsRows(22));
       // A full page of 22 may have a successor, so the foot stays in its loading mode; the 5 rows
       // that follow are fewer than the limit and end the list at 27.
       EXPECT_EQ(self.page()->listView()->footRow()->mode(), ListFootRow::Mode::loading);
       self.scrollToEnd();
       ASSERT_TRUE(self.showsRows(27));
       EXPECT_EQ(self.page()->listView()->footRow()->mode(), ListFootRow::Mode::end);
       EXPECT_EQ(ListFootRow::kEndText, "No more Data");
     }},
    {"AWeekOnJambIsAskedShownAndCleared",
     [](LeadersboardTest& t) {
       auto& self = t;
       self.open();
       ASSERT_TRUE(self.showsRows(22));
       self.page()->tabs()->setCurrentIndex(1);
       ASSERT_TRUE(self.showsRows(22));
       self.page()->openWeekPicker();
       WeekPicker* picker = self.page()->weekPicker();
       ASSERT_NE(picker, nullptr);
       EXPECT_EQ(picker->height(), 400);
       EXPECT_EQ(picker->list()->count(), 52);
       EXPECT_TRUE(picker->list()->item(0)->text().startsWith("Week "));
       // Chosen on the page itself rather than through a click in the picker. The same text goes
       // unchanged into the query and, after "Week ", into the label.
       self.page()->chooseWeek(QStringLiteral("5-2025"));
       ASSERT_TRUE(self.showsRows(22));
       EXPECT_EQ(self.targets().back(), kBase + "0&view_option=jamb&simulator=jamb&week=5-2025");
       EXPECT_EQ(self.page()->headingLabel()->text(), "JAMB Ranking");
       EXPECT_EQ(self.page()->weekLabel()->text(), "Week 5-2025");
       EXPECT_TRUE(self.page()->clearWeekButton()->isVisible());
       QTest::mouseClick(self.page()->clearWeekButton(), Qt::LeftButton);
       ASSERT_TRUE(self.showsRows(22));
       // Clearing asks for the board again, and the week parameter is left out altogether rather
       // than sent empty.
       EXPECT_EQ(self.targets().back(), kBase + "0&view_option=jamb&simulator=jamb");
       EXPECT_FALSE(self.page()->weekLabel()->isVisible());
       // The empty week shows the empty box.
       self.page()->chooseWeek(QStringLiteral("3-2025"));
       // Waits for the phase directly, because showsRows() needs the content phase.
       ASSERT_TRUE(eventually([&] { return self.page()->listView()->phase() == StatusListView::Phase::empty; }));
     }},
    {"TheFirstFourPlacesAndAWaecRow",
     [](LeadersboardTest& t) {
       auto& self = t;
       self.open();
       ASSERT_TRUE(self.showsRows(22));
       self.page()->tabs()->setCurrentIndex(2);
       ASSERT_TRUE(self.showsRows(22));
       // The state can hold 22 rows before the list has built their widgets, so the cards need a
       // wait of their own.
       ASSERT_TRUE(eventually([&] { return self.cards().size() >= 4; }));
       const std::vector<RankCard*> shown = self.cards();
       const RankCard::Look looks[] = {RankCard::Look::gold, RankCard::Look::silver, RankCard::Look::bronze,
                                       RankCard::Look::plain};
       for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)]->look(), looks[i]) << i;
       EXPECT_EQ(shown[0]->row().simulator, "waec");
       // The JAMB score column belongs to jamb rows; RankCardTexts checks the opposite case.
       EXPECT_EQ(shown[0]->jambScoreColumn(), nullptr);
       QStringList labels;
       for (auto* pill : shown[0]->findChildren<Tab2Icon*>()) labels << pill->label();
       EXPECT_EQ(labels, QStringList({"Kelvora Point", "Best Score", "Time Adv"}));
     }},
    {"AMemberHistoryShowsTenOfFourteenForItsOwnMember",
     [](LeadersboardTest& t) {
       auto& self = t;
       self.open();
       ASSERT_TRUE(self.showsRows(22));
       ASSERT_TRUE(eventually([&] { return !self.cards().empty(); }));
       QTest::mouseClick(self.cards().front()->historyButton(), Qt::LeftButton);
       // Looked up in the window and not through the router, because the history opens as a sheet
       // over the board.
       auto* details = self.window_->findChild<LeadersboardDetailsPage*>();
       ASSERT_NE(details, nullptr);
       ASSERT_TRUE(eventually([&] { return details->phase() == "loaded"; }));
       EXPECT_EQ(details->memberId(), 1);
       EXPECT_EQ(details->nameLabel()->text(), "adaeze");
       EXPECT_EQ(details->handleLabel()->text(), "@adaeze");
       const QList<QWidget*> shown = details->examCards();
       ASSERT_EQ(shown.size(), 10);
       const auto& first = static_cast<PerformanceCard*>(shown[0])->params();
       EXPECT_EQ(first.number, 1);
       EXPECT_EQ(first.type, "JAMB");
       // 188 out of 400 is 47 percent.
       EXPECT_EQ(first.percentage, 47);
       EXPECT_EQ(first.scoreText, "188");
       EXPECT_EQ(first.examId, 0);
       EXPECT_EQ(static_cast<PerformanceCard*>(shown[2])->params().type, "CBT");
       // The list behind the sheet kept its rows, and its next page still appends.
       self.scrollToEnd();
       ASSERT_TRUE(self.showsRows(44));
       // Appending made the list the bloc's current state again, in place of the history. The
       // sheet has to keep what it loaded rather than follow that state.
       EXPECT_EQ(details->phase(), "loaded");
     }},
    {"TheDetailsRouteWithoutANumberOrAMap",
     [](LeadersboardTest& t) {
       auto& self = t;
       self.open(QStringLiteral("/leadersboard/abc"));
       auto* details = qobject_cast<LeadersboardDetailsPage*>(self.router_->currentPage());
       ASSERT_NE(details, nullptr);
       // Absence can't be waited for, so pending work is run out first; a wrongly sent request
       // would then show up in the check below.
       ASSERT_TRUE(settled(self.window_.get()));
       EXPECT_EQ(details->phase(), "blank");
       EXPECT_FALSE(details->memberId().has_value());
       // Has to come before the next open(), which keeps the same service and does send a request.
       EXPECT_TRUE(self.f_.service.requests().empty());
       self.open(QStringLiteral("/leadersboard/3"));
       details = qobject_cast<LeadersboardDetailsPage*>(self.router_->currentPage());
       ASSERT_TRUE(eventually([&] { return details->phase() == "loaded"; }));
       // The name travels in the route's extra map. Without one it stays empty, while the number
       // in the path is enough to load the history.
       EXPECT_EQ(details->nameLabel()->text(), QString());
       EXPECT_EQ(details->examCards().size(), 3);
       self.open(QStringLiteral("/leadersboard/999"));
       details = qobject_cast<LeadersboardDetailsPage*>(self.router_->currentPage());
       ASSERT_TRUE(eventually([&] { return details->phase() == "error"; }));
       EXPECT_EQ(details->errorLabel()->text(), "Member not found");
     }},
};

INSTANTIATE_TEST_SUITE_P(Leadersboard, LeadersboardCases, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

// The texts of one row, from the service's values.
TEST(RankCardTexts, PointsBestScoreAndMarkupAsTyped) {
  struct Case {
    const char* jambScore;
    const char* best;
  };
  // The score is taken as a share of 400 and rounded: 250 / 400 is 62.5, shown as 63%. Empty or
  // non-numeric text counts as 0.
  for (const Case& c : {Case{"250", "63%"}, Case{"400", "100%"}, Case{"", "0%"}, Case{"abc", "0%"}, Case{"0", "0%"}})
    EXPECT_EQ(RankCard::bestScoreText(QString::fromLatin1(c.jambScore)), c.best) << c.jambScore;
  // Points carry one decimal even when whole, so 12 reads 12.0.
  EXPECT_EQ(RankCard::pointsText(12, 3), "12.0 from 3 CBT");
  EXPECT_EQ(RankCard::pointsText(395.5, 4), "395.5 from 4 CBT");

  Ranking row;
  row.username = QStringLiteral("<b>kemi</b> & <i>tolu</i>");
  row.photo = QStringLiteral("../a b.png");
  row.simulator = QStringLiteral("jamb");
  RankCard card(row, 7);
  // Plain text has to be set explicitly: a QLabel left on automatic would render the tags in a
  // user name as formatting.
  EXPECT_EQ(card.nameLabel()->textFormat(), Qt::PlainText);
  EXPECT_EQ(card.nameLabel()->text(), row.username);
  auto* avatar = card.findChild<MemberAvatar*>();
  ASSERT_NE(avatar, nullptr);
  // The slash and the space in the file name are escaped, so the name stays one segment of the
  // path and can't climb out of the members folder.
  EXPECT_TRUE(avatar->address().endsWith("/storage/members/..%2Fa%20b.png")) << avatar->address().toStdString();
  EXPECT_NE(card.jambScoreColumn(), nullptr);
  EXPECT_EQ(RankCard::lookOf(7), RankCard::Look::plain);
}

// The leaderboard and a member's history at 1280 x 720 in light and dark.
TEST_F(LeadersboardTest, BothPagesReadWellInBothLooks) {
  // The palette set below belongs to the whole application and would otherwise carry over into
  // later tests.
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    // Set before open() so that the widgets are created under it; the style sheet needs the window
    // and comes after.
    QApplication::setPalette(theme.palette);
    open();
    window_->setStyleSheet(theme.styleSheet);
    ASSERT_TRUE(showsRows(22));
    ASSERT_TRUE(eventually([&] { return cards().size() >= 4; }));
    // Pending layout and painting have to finish first, or the picture and the check would catch a
    // half-built page.
    ASSERT_TRUE(settled(window_.get()));
    const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
    window_->grab().save(folder + QStringLiteral("leaderboard-%1.png").arg(look));
    std::vector<LookFinding> findings = lookCheck(window_.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();

    QTest::mouseClick(cards().front()->historyButton(), Qt::LeftButton);
    auto* details = window_->findChild<LeadersboardDetailsPage*>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(eventually([&] { return details->phase() == "loaded"; }));
    ASSERT_TRUE(settled(window_.get()));
    window_->grab().save(folder + QStringLiteral("leaderboard-history-%1.png").arg(look));
    findings = lookCheck(window_.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    // Closes this round's window before the next palette is set.
    TearDown();
  }
}

// The board on its route and its week sheet along the window's bottom, at 1280 x 720 and
// 1920 x 1080 in both looks: every tab, chip and button reads whole, the week sheet on its own
// surface.
TEST_F(LeadersboardTest, TheBoardAndItsWeekSheetReadWholeAtBothSizes) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
      // Width and look name the pictures, as in 1280-dark, so the four rounds don't overwrite one
      // another.
      const QString look = QStringLiteral("%1-%2").arg(size.width()).arg(dark ? "dark" : "light");
      SCOPED_TRACE(look.toStdString());
      const ThemeData& theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      open();
      window_->setStyleSheet(theme.styleSheet);
      // Must follow open(), which sets 1280 x 720 itself.
      window_->resize(size);
      LeadersboardPage* board = page();
      ASSERT_NE(board, nullptr);
      ASSERT_TRUE(eventually([&] {
        const auto* loaded = std::get_if<RankingLoaded>(&bloc_->state());
        // Row 3 being built means that the places with a look of their own and the first plain one
        // are on screen.
        return loaded && loaded->rankings.size() == 22 && board->listView()->list()->builtRow(3);
      }));
      ASSERT_TRUE(settled(window_.get()));
      window_->grab().save(folder + QStringLiteral("leaderboard-board-%1.png").arg(look));
      std::vector<LookFinding> findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();

      QTest::mouseClick(board->calendarButton(), Qt::LeftButton);
      // The click is only the start; the sheet may appear some turns later.
      ASSERT_TRUE(eventually([&] { return window_->findChild<WeekPicker*>() != nullptr; }));
      ASSERT_TRUE(settled(window_.get()));
      window_->grab().save(folder + QStringLiteral("leaderboard-weeks-%1.png").arg(look));
      findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
      TearDown();
    }
  }
}

}  // namespace leadersboard_page_test
