// The performance pages over the real exam log: the colour bands and test counts of the cards,
// the figures of every simulator and of one system user, the filters of the per-subject box, the
// statistics under the exam state holder's other states, and both pages at 1280 x 720 in light
// and dark (screenshots in <build>/screenshots, looked at).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest/QTest>

#include "core/common/widgets/chart/line_chart.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_tables.h"
#include "exam_state_fixture.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/pages/performance/performance_page.h"
#include "features/test/presentation/pages/performance/performance_statistics.h"
#include "features/test/presentation/pages/performance/system_user_performance_page.h"
#include "features/test/presentation/widgets/performance/performance_cards.h"
#include "features/test/presentation/widgets/setup/simulator_card.h"
#include "support/app_palette_guard.h"
#include "support/eventually.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace performance_page_test {

using namespace performance;

bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

QString plain(const QLabel* label) {
  QTextDocument document;
  document.setHtml(label->text());
  return label->textFormat() == Qt::RichText ? document.toPlainText() : label->text();
}

// The real per-subject read, noting what each request asked for and when it was answered.
class RecordingOverall : public GetOverallPerformanceLog {
 public:
  using GetOverallPerformanceLog::GetOverallPerformanceLog;
  QCoro::Task<Result<OverallPerformance>> call(GetOverallPerformanceLogParams params) override {
    asked.append({params.simulator, params.period});
    auto task = GetOverallPerformanceLog::call(std::move(params));
    Result<OverallPerformance> result = co_await std::move(task);
    ++answered;
    co_return result;
  }
  QList<std::pair<QString, QString>> asked;
  int answered = 0;
};

TEST(PerformanceCardsTest, BarColoursFollowTheScoreBands) {
  const std::pair<int, int> cases[] = {{39, 1}, {40, 4}, {59, 2}, {60, 6}, {69, 6}, {70, 7}, {79, 7}, {80, 5}};
  for (const auto& [percentage, id] : cases) {
    SCOPED_TRACE(percentage);
    EXPECT_EQ(RandomColorPicker::generateColor(percentage), RandomColorPicker::colors().at(id - 1));
    EXPECT_EQ(RandomColorPicker::colors().at(id - 1).id, id);
  }
  ASSERT_EQ(RandomColorPicker::colors().size(), 8);
  EXPECT_EQ(RandomColorPicker::colors().at(0).barColor, QColor::fromRgba(0xFFE53945));
  EXPECT_EQ(RandomColorPicker::colors().at(7).trackColor, QColor::fromRgba(0xFFE2E8EB));
}

TEST(PerformanceCardsTest, JambTitleTakesTheColourOfItsScore) {
  const std::pair<int, QRgb> cases[] = {{159, 0xFFFF4B3E}, {160, 0xFFFF5722}, {300, 0xFF34A938}};
  for (const auto& [score, colour] : cases) {
    SCOPED_TRACE(score);
    EXPECT_EQ(jambTitleColor(score), QColor::fromRgba(colour));
    performance::SimulatorCard card(QStringLiteral("JAMB Test Score (%1)").arg(score), QStringLiteral("jamb"), 50, 1,
                                    score);
    EXPECT_EQ(card.titleColor(), QColor::fromRgba(colour));
  }
  // Other simulators keep their own text colour.
  performance::SimulatorCard waec(QStringLiteral("WAEC Test"), QStringLiteral("waec"), 50, 1);
  EXPECT_EQ(waec.titleColor(), SimulatorUIConfig::fromType(QStringLiteral("waec"), false).textColor);
}

TEST(PerformanceCardsTest, TestsTakenTakeThePluralFromTwo) {
  const std::pair<int, const char*> cases[] = {{0, "0 Tests Taken"}, {1, "1 Test Taken"}, {2, "2 Tests Taken"}};
  for (const auto& [tests, text] : cases) {
    SCOPED_TRACE(tests);
    PerformanceOverviewCard overview(40, tests);
    EXPECT_EQ(plain(overview.testsLabel()), QLatin1String(text));
    performance::SimulatorCard card(QStringLiteral("CBT Test"), QStringLiteral("custom"), 40, tests);
    EXPECT_EQ(card.testsLabel()->text(), QLatin1String(text));
  }
}

// A subject the static table lacks is left without a name rather than failing the page.
TEST(PerformanceCardsTest, SubjectsAreNamedFromTheStaticTable) {
  ASSERT_TRUE(getSubjectById(2).has_value());
  EXPECT_EQ(getSubjectById(2)->title(), QStringLiteral("English Language"));
  EXPECT_FALSE(getSubjectById(987654).has_value());
}

class PerformancePageTest : public ExamStateTest {
 protected:
  void TearDown() override {
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Two system users; a log of every simulator, one JAMB log two years old.
  void seed() {
    ada_ = addUser(QStringLiteral("ada"));
    ben_ = addUser(QStringLiteral("ben"));
    const QDateTime now = QDateTime::currentDateTime();
    logDirect(seedSummary(QStringLiteral("jamb"), {{2, 30, 40}, {1, 20, 40}}, ada_, now));
    logDirect(seedSummary(QStringLiteral("jamb"), {{2, 10, 40}}, ada_, now.addYears(-2)));
    logDirect(seedSummary(QStringLiteral("waec"), {{2, 15, 20}, {4, 5, 10, 5}}, ben_, now));
    logDirect(seedSummary(QStringLiteral("neco"), {{2, 12, 20}}, std::nullopt, now));
    logDirect(seedSummary(QStringLiteral("custom"), {{3, 9, 10}}, ben_, now));
    logDirect(seedSummary(QStringLiteral("challenge"), {{2, 8, 20}}, ada_, now));
  }

  void makeWindow() {
    auto repo = repository();
    exam_ = std::make_shared<ExamCubitCubit>(std::make_shared<ClearHistory>(repo), std::make_shared<LogExam>(repo),
                                             std::make_shared<GetExamCorrections>(repo),
                                             std::make_shared<GetExamHistory>(repo), std::make_shared<GetExamLog>(repo),
                                             std::make_shared<GetExamPerformanceLog>(repo),
                                             std::make_shared<FixedExamYears>(years_), systemUsers_);
    recorder_ = std::make_shared<RecordingOverall>(repo);
    overall_ = std::make_shared<ExamPerformanceCubit>(recorder_);
    window_ = std::make_unique<ProviderScope>(std::vector<Provider>{
        Provider::of<ExamCubitCubit>([this] { return exam_; }),
        Provider::of<ExamPerformanceCubit>([this] { return overall_; }),
    });
    window_->resize(1280, 720);
    window_->show();
  }

  // Opens the page as its route does and waits for both holders' answers.
  PerformancePage* open() {
    if (!window_) makeWindow();
    delete page_.data();
    page_ = new PerformancePage(window_.get());
    window_->setChild(page_);
    EXPECT_TRUE(eventually([this] { return page_->statistics()->shown() && settled(); }));
    return page_;
  }

  bool settled() const { return !recorder_->asked.isEmpty() && recorder_->answered == recorder_->asked.size(); }

  QWidget* content() const { return page_->statistics()->content(); }
  template <class T = QLabel>
  T* find(QWidget* in, const QString& name) const {
    return in ? in->findChild<T*>(name) : nullptr;
  }
  QStringList rowTitles() const {
    QStringList titles;
    for (auto* row : page_->subjectRows()->findChildren<PerformanceProgress*>())
      titles << row->titleLabel()->text() + QLatin1Char('=') + row->percentageLabel()->text();
    return titles;
  }

  std::shared_ptr<ExamCubitCubit> exam_;
  std::shared_ptr<RecordingOverall> recorder_;
  std::shared_ptr<ExamPerformanceCubit> overall_;
  std::unique_ptr<ProviderScope> window_;
  QPointer<PerformancePage> page_;
  qint64 ada_ = 0;
  qint64 ben_ = 0;
};

TEST_F(PerformancePageTest, WithoutExamsEverythingReadsZero) {
  open();
  ASSERT_NE(content(), nullptr);
  EXPECT_EQ(recorder_->asked, (QList<std::pair<QString, QString>>{{QString(), QString()}}));
  auto* overview = content()->findChild<PerformanceOverviewCard*>();
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(overview->averageLabel()->text(), QStringLiteral("0%"));
  EXPECT_EQ(plain(overview->testsLabel()), QStringLiteral("0 Tests Taken"));
  const QList<performance::SimulatorCard*> cards = content()->findChildren<performance::SimulatorCard*>();
  QStringList keys;
  for (performance::SimulatorCard* card : cards) {
    keys << card->key();
    EXPECT_EQ(card->averageLabel()->text(), QStringLiteral("0%")) << card->key().toStdString();
    EXPECT_EQ(card->testsLabel()->text(), QStringLiteral("0 Tests Taken")) << card->key().toStdString();
  }
  EXPECT_EQ(keys, (QStringList{"jamb", "custom", "waec", "neco", "challenge"}));
  EXPECT_EQ(cards.first()->titleLabel()->text(), QStringLiteral("JAMB Test Score (0)"));
  EXPECT_EQ(cards.first()->titleColor(), QColor::fromRgba(0xFFFF4B3E));
  QStringList titles;
  for (performance::SimulatorCard* card : cards) titles << card->titleLabel()->text();
  EXPECT_EQ(titles, (QStringList{"JAMB Test Score (0)", "CBT Test", "WAEC Test", "NECO Test", "Challenge Test"}));
  auto* none = find(page_->subjectRows(), QStringLiteral("noPerformanceData"));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), QStringLiteral("No Performance Data"));
  EXPECT_TRUE(page_->statistics()->chart()->points().isEmpty());
  EXPECT_TRUE(eventually([&] { return page_->statistics()->chart()->isVisibleTo(page_); }));
}

TEST_F(PerformancePageTest, EveryCardShowsItsSimulatorsFigures) {
  seed();
  open();
  const ExamPerformance expected = awaitTask(store()->getExamPerformance(std::nullopt));
  ASSERT_EQ(*page_->statistics()->shown(), expected);
  auto* overview = content()->findChild<PerformanceOverviewCard*>();
  EXPECT_EQ(overview->averageLabel()->text(), QString::number(expected.overallAverage) + QLatin1Char('%'));
  EXPECT_EQ(plain(overview->testsLabel()), QStringLiteral("6 Tests Taken"));
  struct Row {
    const char* key;
    int average;
    const char* tests;
  };
  const Row rows[] = {{"jamb", expected.jambAverage, "2 Tests Taken"},
                      {"custom", expected.customAverage, "1 Test Taken"},
                      {"waec", expected.waecAverage, "1 Test Taken"},
                      {"neco", expected.necoAverage, "1 Test Taken"},
                      {"challenge", expected.challengeAverage, "1 Test Taken"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    auto* card =
        content()->findChild<performance::SimulatorCard*>(QStringLiteral("performanceCard_") + QLatin1String(row.key));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->averageLabel()->text(), QString::number(row.average) + QLatin1Char('%'));
    EXPECT_EQ(card->testsLabel()->text(), QLatin1String(row.tests));
  }
  EXPECT_EQ(
      content()->findChild<performance::SimulatorCard*>(QStringLiteral("performanceCard_jamb"))->titleLabel()->text(),
      QStringLiteral("JAMB Test Score (%1)").arg(expected.jambAverageScore));
  EXPECT_EQ(page_->statistics()->chart()->points(), createLineChartData(expected.chartPoints));
  EXPECT_EQ(page_->statistics()->chart()->points().size(), 6);
  // The subject rows in the order received, titled from the subject table.
  QStringList wanted;
  for (const SubjectPercentage& s : std::get<ExamPerformanceInitial>(overall_->state()).overallPerformance.subjects)
    wanted << getSubjectById(s.subjectId)->title() + QLatin1Char('=') + QString::number(s.percentage) +
                  QLatin1Char('%');
  EXPECT_EQ(wanted.size(), 4);
  EXPECT_EQ(rowTitles(), wanted);
}

// The filters ask again with the chosen values; a page opened anew starts at "All" and "All time".
TEST_F(PerformancePageTest, FiltersAskForTheChosenSimulatorAndPeriod) {
  seed();
  open();
  QComboBox* type = page_->simulatorBox();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->placeholderText(), QStringLiteral("Question Type"));
  QStringList labels;
  for (int i = 0; i < type->count(); ++i) labels << type->itemText(i);
  EXPECT_EQ(labels, (QStringList{"All", "CBT Simulator", "JAMB CBT Simulator", "WAEC CBT Simulator",
                                 "NECO CBT Simulator", "Challenge Simulator"}));
  QStringList periods;
  for (int i = 0; i < page_->periodTabs()->count(); ++i) periods << page_->periodTabs()->tabText(i);
  EXPECT_EQ(periods, (QStringList{"All time", "This Week", "This Month", "This Year"}));

  emit type->activated(type->findText(QStringLiteral("JAMB CBT Simulator")));
  QTest::mouseClick(page_->periodTabs()->tabButton(1), Qt::LeftButton);
  ASSERT_TRUE(eventually([this] { return settled() && recorder_->asked.size() == 3; }));
  EXPECT_EQ(recorder_->asked.last(), std::make_pair(QStringLiteral("jamb"), QStringLiteral("this_week")));
  EXPECT_EQ(page_->selectedSimulator().label, QStringLiteral("JAMB CBT Simulator"));
  EXPECT_EQ(page_->selectedPeriod().label, QStringLiteral("This Week"));
  // Only this week's JAMB log: 20 of 40 and 30 of 40.
  EXPECT_EQ(rowTitles(), (QStringList{getSubjectById(1)->title() + QStringLiteral("=50%"),
                                      getSubjectById(2)->title() + QStringLiteral("=75%")}));

  open();
  EXPECT_EQ(recorder_->asked.last(), std::make_pair(QString(), QString()));
  EXPECT_EQ(page_->selectedSimulator().code, QString());
  EXPECT_EQ(page_->simulatorBox()->currentText(), QStringLiteral("All"));
  EXPECT_EQ(page_->periodTabs()->currentIndex(), 0);
}

TEST_F(PerformancePageTest, ASubjectTheTableLacksKeepsItsBarWithoutAName) {
  logDirect(seedSummary(QStringLiteral("custom"), {{987654, 3, 4}}));
  open();
  EXPECT_EQ(rowTitles(), QStringList{QStringLiteral("=75%")});
}

TEST_F(PerformancePageTest, ACorrectionKeepsTheFiguresAndTheHistoryEmptiesThem) {
  seed();
  open();
  QWidget* shown = content();
  const int renders = page_->statistics()->renderCount();
  awaitTask(exam_->examExamCorrection(1));
  ASSERT_TRUE(std::holds_alternative<ExamCorrectionLoaded>(exam_->state()));
  EXPECT_EQ(content(), shown);
  EXPECT_EQ(page_->statistics()->renderCount(), renders);
  awaitTask(exam_->examExamHistory());
  EXPECT_EQ(content(), nullptr);
  EXPECT_EQ(page_->statistics()->shown(), nullptr);
  awaitTask(exam_->examPerformance());
  EXPECT_NE(content(), nullptr);
}

TEST_F(PerformancePageTest, TheSystemUsersSheetShowsOnlyTheirFigures) {
  seed();
  makeWindow();
  struct Row {
    qint64 user;
    const char* total;
    const char* jamb;
    const char* custom;
    int points;
  };
  for (const Row& row : {Row{ada_, "3 Tests Taken", "2 Tests Taken", "0 Tests Taken", 3},
                         Row{ben_, "2 Tests Taken", "0 Tests Taken", "1 Test Taken", 2}}) {
    SCOPED_TRACE(row.user);
    const ExamPerformance expected = awaitTask(store()->getExamPerformance(row.user));
    auto* page = new SystemUserPerformancePage(row.user, exam_, window_.get());
    window_->setChild(page);
    // Never the figures left by the sheet before: only this user's.
    EXPECT_EQ(page->statistics()->shown(), nullptr);
    ASSERT_TRUE(eventually([page] { return page->statistics()->shown() != nullptr; }));
    QWidget* in = page->statistics()->content();
    EXPECT_EQ(*page->statistics()->shown(), expected);
    EXPECT_EQ(plain(in->findChild<PerformanceOverviewCard*>()->testsLabel()), QLatin1String(row.total));
    QStringList keys;
    for (performance::SimulatorCard* card : in->findChildren<performance::SimulatorCard*>()) keys << card->key();
    EXPECT_EQ(keys, (QStringList{"jamb", "custom"}));
    EXPECT_EQ(in->findChild<performance::SimulatorCard*>(QStringLiteral("performanceCard_jamb"))->testsLabel()->text(),
              QLatin1String(row.jamb));
    auto* custom = in->findChild<performance::SimulatorCard*>(QStringLiteral("performanceCard_custom"));
    EXPECT_EQ(custom->titleLabel()->text(), QStringLiteral("Custom Test"));
    EXPECT_EQ(custom->testsLabel()->text(), QLatin1String(row.custom));
    EXPECT_EQ(in->findChild<QWidget*>(QStringLiteral("overallPerformanceBox")), nullptr);
    EXPECT_NE(in->findChild<QWidget*>(QStringLiteral("performanceChartBox")), nullptr);
    EXPECT_EQ(page->statistics()->chart()->points().size(), row.points);
    delete page;
  }
}

TEST_F(PerformancePageTest, TheSheetOpensOverTheWindowAndItsCloseButtonClosesIt) {
  makeWindow();
  OverlayHost* host = OverlayHost::of(window_.get());
  SystemUserPerformancePage* page = SystemUserPerformancePage::open(window_.get(), 7);
  ASSERT_EQ(host->sheets().size(), 1u);
  EXPECT_EQ(page->systemUserId(), 7);
  ASSERT_TRUE(eventually([page] { return page->statistics()->shown() != nullptr; }));
  EXPECT_EQ(page->statistics()->shown()->totalExams, 0);
  auto* close = page->findChild<QWidget*>(QStringLiteral("Close"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
  EXPECT_TRUE(eventually([host] { return host->sheets().empty(); }));
}

// The subject bars' tracks are of the look they are shown in, after a switch of look too: the pale
// tracks of the light look never stand on the dark page.
TEST_F(PerformancePageTest, TheBarsTracksFollowTheLook) {
  const AppPaletteGuard restore;
  seed();
  QApplication::setPalette(AppTheme::theme(false).palette);
  window_.reset();
  makeWindow();
  open();
  const QList<QWidget*> bars = page_->findChildren<QWidget*>(QStringLiteral("progressBar"));
  ASSERT_FALSE(bars.isEmpty());
  for (const bool dark : {true, false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_->setStyleSheet(theme.styleSheet);
    ASSERT_TRUE(::settled(window_.get()));
    settleLayouts();
    int checked = 0;
    for (QWidget* bar : bars) {
      const auto* progress = qobject_cast<performance::PerformanceProgress*>(bar->parentWidget());
      ASSERT_NE(progress, nullptr);
      if (!bar->isVisible() || progress->percentage() >= 90) continue;
      // The track's far end, past the filled part and the rounded cap.
      const QImage shot = bar->grab().toImage();
      const QPoint end(bar->width() - bar->height() - 2, bar->height() / 2);
      const performance::ColorItem colours = performance::RandomColorPicker::generateColor(progress->percentage());
      const QColor track = dark ? colours.darkTrackColor : colours.trackColor;
      EXPECT_EQ(QColor(shot.pixel(end)).name(), track.name());
      if (dark) {
        EXPECT_LT(track.lightness(), 128);
      }
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

// Both pages at 1280 x 720 in both looks, for people to look at; the look check reads them too.
TEST_F(PerformancePageTest, ScreenshotsLightAndDark) {
  const AppPaletteGuard restore;
  seed();
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  std::vector<LookFinding> findings;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_.reset();
    makeWindow();
    window_->setStyleSheet(theme.styleSheet);
    open();
    ASSERT_TRUE(::settled(window_.get()));
    const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
    EXPECT_TRUE(window_->grab().save(folder + QStringLiteral("performance-%1.png").arg(look)));
    for (const LookFinding& found : lookCheck(window_.get())) findings.push_back(found);
    auto* scroll = page_->findChild<QScrollArea*>(QStringLiteral("performanceScroll"));
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(::settled(window_.get()));
    EXPECT_TRUE(window_->grab().save(folder + QStringLiteral("performance-%1-end.png").arg(look)));

    SystemUserPerformancePage* sheet = SystemUserPerformancePage::open(window_.get(), ada_);
    ASSERT_TRUE(eventually([sheet] { return sheet->statistics()->shown() != nullptr; }));
    // The sheet slides in; the picture is taken once it stands.
    ASSERT_TRUE(::settled(window_.get()));
    EXPECT_TRUE(window_->grab().save(folder + QStringLiteral("system-user-performance-%1.png").arg(look)));
    for (const LookFinding& found : lookCheck(window_.get())) findings.push_back(found);
  }
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
}

}  // namespace performance_page_test
