// The exam result page over the real exam log, the real upload to the fake service and a real
// sign-in state: the score in each simulator's form, sending, the guest, failures and the
// rating prompt.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/utils/exam_score.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/test/presentation/pages/result/exam_performance_page.h"
#include "result_fixture.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace result_page_test {

// Never within a test, unless the test asks for the prompt.
constexpr int kNoRating = 24 * 3600 * 1000;

// A missing widget ends this helper but not the test that called it: ASSERT returns from the
// current function only. The failure is still recorded.
void tap(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Keeps the sign-in bloc, the submitter and the preferences for the whole test, while open()
// builds a new exam cubit, window and router around them. A test may therefore open several pages
// in turn, and sets the window size, the preferences or the signed-in state before it calls
// open().
class ResultPageTest : public ResultTest {
 protected:
  // The base call installs the upload route on the fake service. The sheet opener is set through a
  // free function and captures this fixture, so TearDown must clear it again. Here it counts
  // requests instead of showing a sheet.
  void SetUp() override {
    ResultTest::SetUp();
    setSignInSheetOpener([this](QWidget*) { ++signInRequests_; });
  }
  // The window goes first, while the objects its pages use are still alive. Deletions queued with
  // deleteLater are then carried out by hand, since no event loop runs between here and the end of
  // the fixture.
  void TearDown() override {
    window_.reset();
    setSignInSheetOpener({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Stores a session and lets the bloc load it as at a start of the application. The load is
  // asynchronous, hence the wait. Call it before open() so that the page meets a signed-in member
  // from the beginning.
  void signIn() {
    auth.storeSignedIn();
    authBloc_->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc_->isSignedIn(); }));
  }

  // Opens the result page of `id` the way the router does.
  ExamPerformancePage* open(const QString& id, int ratingDelayMs = kNoRating) {
    auto repo = repository();
    // A new cubit for every page, so that a log loaded for an earlier page cannot pass for this
    // one's.
    exam_ = std::make_shared<ExamCubitCubit>(std::make_shared<ClearHistory>(repo), std::make_shared<LogExam>(repo),
                                             std::make_shared<GetExamCorrections>(repo),
                                             std::make_shared<GetExamHistory>(repo), std::make_shared<GetExamLog>(repo),
                                             std::make_shared<GetExamPerformanceLog>(repo),
                                             std::make_shared<FixedExamYears>(years_), systemUsers_);
    // The new scope is built before the assignment destroys the old one, together with the page in
    // it. Pointers to widgets from an earlier open() must not be used after this.
    window_ = std::make_unique<ProviderScope>(std::vector<Provider>{
        Provider::of<ExamCubitCubit>([this] { return exam_; }),
        Provider::of<ExamSubmitterCubit>([this] { return submitter_; }),
        Provider::of<AuthBloc>([this] { return authBloc_; }),
        Provider::of<SignInState>([this] { return std::static_pointer_cast<SignInState>(authBloc_); }),
    });
    router_ = new AppRouter(window_.get());
    // Set before go(), so that the page is created with this test's rating delay and preferences.
    // The lambda reads appData_ when the page is built, and runs again if the router rebuilds the
    // page.
    router_->setPageBuilder(QStringLiteral("ExamPerformancePage"), [this, ratingDelayMs](const RouteMatch& match) {
      auto* page = new ExamPerformancePage(match.params.value(QStringLiteral("id")).toString(), match.host,
                                           ExamPerformancePage::Options{ratingDelayMs, appData_, match.opening});
      QObject::connect(page, &ExamPerformancePage::ratingChecked, [this] { ++ratingChecks_; });
      return page;
    });
    window_->setChild(new RouterView(*router_, window_.get()));
    window_->resize(windowSize_);
    window_->show();
    router_->go(QStringLiteral("/test/exam-performance/") + id);
    // Expectations rather than assertions from here on, since ASSERT cannot be used in a function
    // that returns a value. A failed open is therefore recorded, and the caller goes on.
    page_ = qobject_cast<ExamPerformancePage*>(router_->currentPage());
    EXPECT_NE(page_, nullptr);
    // The log is read asynchronously; once this holds, callers may use log() and the content
    // without a null check.
    EXPECT_TRUE(eventually([this] { return page_ && page_->log(); }));
    return page_;
  }

  QString text(const char* name, QWidget* within = nullptr) const {
    QWidget* root = within ? within : page_->content();
    auto* label = root ? root->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
  }
  // Looked up anew at each call, because the content is replaced when the log is read again.
  QList<QWidget*> subjectRows() const { return page_->content()->findChildren<QWidget*>(QStringLiteral("subjectRow")); }
  // Empty when no bar is showing, so it can be polled before the message has come.
  QString snack() const {
    SnackBar* bar = OverlayHost::of(window_.get())->currentSnackBar();
    return bar ? bar->message() : QString();
  }
  // Counts by the sheet's content, so other sheets on the host do not disturb the number.
  int ratingSheets() const {
    int count = 0;
    for (OverlaySheet* sheet : OverlayHost::of(window_.get())->sheets())
      if (qobject_cast<RatingModal*>(sheet->content())) ++count;
    return count;
  }

  // These initialisers use the base class's service and database, which are complete by the time
  // the members are built.
  std::shared_ptr<AuthBloc> authBloc_ = auth.bloc();
  std::shared_ptr<ExamSubmitterCubit> submitter_ = std::make_shared<ExamSubmitterCubit>(sendResultOnline());
  std::shared_ptr<MemoryPreferenceStore> preferences_ = std::make_shared<MemoryPreferenceStore>();
  std::shared_ptr<AppDataLocalDataSource> appData_ = std::make_shared<AppDataLocalDataSourceImpl>(preferences_);
  std::shared_ptr<ExamCubitCubit> exam_;
  std::unique_ptr<ProviderScope> window_;
  AppRouter* router_ = nullptr;
  // A QPointer, because the router may delete the page while a test still holds it; it then reads
  // as null.
  QPointer<ExamPerformancePage> page_;
  QSize windowSize_{1200, 900};
  int signInRequests_ = 0;
  // Adds up over the pages opened in a test; open() does not reset it.
  int ratingChecks_ = 0;
};

// One subject row's texts: title, attempted, theories, right column.
struct RowTexts {
  // Left empty when the title is not to be checked.
  QString title;
  QString attempted;
  QString theories;
  // The subject's score for jamb, the number of right answers for the other simulators.
  QString right;
};

// One exam and the texts its page must show. A seeded subject reads as subject id, right answers,
// questions and, where given, how many of those questions are theory: {2, 7, 15, 5} has 7 right
// among 15 - 5 = 10 objective questions.
struct ScoreCase {
  const char* name;
  const char* simulator;
  QList<SeedSubject> subjects;
  QString points;     // "<none>" when not shown
  QString jambScore;  // "<none>" when not shown
  QString percentage;
  QString passed;
  bool objectiveInfo;
  QList<RowTexts> rows;
};

TEST_F(ResultPageTest, ShowsTheScoreInEachSimulatorsForm) {
  const QString none = QStringLiteral("<none>");
  // The colour is taken from the grade function, so these strings follow a change of palette but
  // still pin the grade's letter and wording.
  const QString b2 = QStringLiteral("English Language <span style=\"color: %1;\">(B2 - Very Good)</span>")
                         .arg(getExamGrade(70).color.name());
  const QString f9 =
      QStringLiteral("Mathematics <span style=\"color: %1;\">(F9 - Fail)</span>").arg(getExamGrade(0).color.name());
  // The jamb row scores each subject out of 100: 20 of 60 gives 33, 30 of 40 gives 75, and two
  // full subjects give 100 each, 308 together. Its percentage is 308 of 400, or 77, and not 130 of
  // 180 questions, which would be 72. The challenge row is also measured against 400: 75 of 400 is
  // 18.75, shown as 19.
  const ScoreCase cases[] = {
      {"jamb",
       "jamb",
       {{2, 20, 60}, {1, 30, 40}, {3, 40, 40}, {4, 40, 40}},
       none,
       QStringLiteral("308"),
       QStringLiteral("77%"),
       QStringLiteral("You passed <b>130 of 180 questions</b>"),
       false,
       {{QStringLiteral("English Language"), QStringLiteral("20 of 60 Attempted"), none, QStringLiteral("33")},
        {QStringLiteral("Mathematics"), QStringLiteral("30 of 40 Attempted"), none, QStringLiteral("75")},
        {QString(), QStringLiteral("40 of 40 Attempted"), none, QStringLiteral("100")},
        {QString(), QStringLiteral("40 of 40 Attempted"), none, QStringLiteral("100")}}},
      // One challenge log scoring 75: points are 75 plus the bonus 10 for a single log.
      {"challenge",
       "challenge",
       {{2, 30, 40}},
       QStringLiteral("85.0"),
       QStringLiteral("75"),
       QStringLiteral("19%"),
       QStringLiteral("You passed <b>30 of 40 questions</b>"),
       false,
       {{QStringLiteral("English Language"), QStringLiteral("30 of 40 Attempted"), none, QStringLiteral("30")}}},
      // 10 objective and 5 theory questions, 8 answered, 7 right; and a subject of theory only.
      {"waec",
       "waec",
       {{2, 7, 15, 5}, {1, 0, 5, 5}},
       none,
       none,
       QStringLiteral("70%"),
       QStringLiteral("You passed <b>7 of 10 questions</b>"),
       true,
       {{b2, QStringLiteral("8 of 10 Attempted"), QStringLiteral("5 Theories"), QStringLiteral("7")},
        {f9, QStringLiteral("0 of 0 Attempted"), QStringLiteral("5 Theories"), QStringLiteral("0")}}},
      // 29 of 50 is 58 per cent, in exact integer arithmetic as the exam log's score (a double gave 57).
      {"custom",
       "custom",
       {{1, 29, 50}},
       none,
       none,
       QStringLiteral("58%"),
       QStringLiteral("You passed <b>29 of 50 questions</b>"),
       false,
       {{QStringLiteral("Mathematics"), QStringLiteral("29 of 50 Attempted"), none, QStringLiteral("29")}}},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the logs of the previous case, since the challenge points depend on how many logs
    // there are.
    awaitTask(store()->clearExamHistory());
    ExamSummary summary = seedSummary(QString::fromLatin1(c.simulator), c.subjects);
    // Seeding counts the right answers as the attempted ones. Eight attempts with seven right tell
    // the two numbers apart on the page.
    if (QLatin1String(c.simulator) == QLatin1String("waec")) summary.subjectsStat[0].numAttempted = 8;
    logDirect(summary);
    // Id 0 asks for the newest log, here the only one.
    open(QStringLiteral("0"));

    EXPECT_EQ(text("kelvoraPoints"), c.points);
    EXPECT_EQ(text("jambScore"), c.jambScore);
    EXPECT_EQ(text("percentage"), c.percentage);
    EXPECT_EQ(text("passedText"), c.passed);
    EXPECT_EQ(page_->content()->findChild<QWidget*>(QStringLiteral("objectiveInfo")) != nullptr, c.objectiveInfo);
    const QList<QWidget*> rows = subjectRows();
    // Fatal, because the loop indexes the expected rows by the page's row number.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (int i = 0; i < rows.size(); ++i) {
      const RowTexts& want = c.rows[i];
      if (!want.title.isEmpty()) {
        EXPECT_EQ(text("subjectTitle", rows[i]), want.title);
      }
      EXPECT_EQ(text("subjectAttempted", rows[i]), want.attempted);
      EXPECT_EQ(text("subjectTheories", rows[i]), want.theories);
      // Jamb rows carry their right column under another object name, so the name must follow the
      // simulator.
      const char* right = QLatin1String(c.simulator) == QLatin1String("jamb") ? "subjectScore" : "subjectCorrect";
      EXPECT_EQ(text(right, rows[i]), want.right);
    }
    if (QLatin1String(c.simulator) == QLatin1String("waec")) {
      EXPECT_EQ(text("subjectPercentage", rows[0]), QStringLiteral("70%"));
      // A subject of theory only has no objective questions; the page must show 0% and not trip
      // over 0 of 0.
      EXPECT_EQ(text("subjectPercentage", rows[1]), QStringLiteral("0%"));
    }
  }
}

// The body is swapped in while the page is on screen: when the log arrives, and again when it is
// read anew (as after sending). Checked before any later event runs: content taller than the
// window must already have its full height, so the page scrolls and no row is pressed together.
TEST_F(ResultPageTest, ContentTallerThanTheWindowIsLaidOutInFullAsSoonAsItIsShown) {
  windowSize_ = QSize(800, 800);
  const qint64 id = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 4, 20}, {1, 0, 10}, {3, 0, 10}, {4, 0, 10}}));
  open(QString::number(id));
  auto* scroll = page_->findChild<QScrollArea*>(QStringLiteral("resultScroll"));
  ASSERT_NE(scroll, nullptr);
  // Looks up the content and the rows at each call, because the second run meets a newly built
  // body. It returns nothing, so the ASSERT inside is allowed, but ends just the lambda.
  const auto expectLaidOutInFull = [&] {
    EXPECT_GE(page_->content()->height(), page_->content()->minimumSizeHint().height());
    // A maximum above zero means that the content exceeds the viewport and can be scrolled.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    const QList<QWidget*> rows = subjectRows();
    ASSERT_EQ(rows.size(), 4);
    for (QWidget* row : rows) {
      SCOPED_TRACE(text("subjectTitle", row).toStdString());
      EXPECT_GE(row->height(), row->minimumSizeHint().height());
      // Every line keeps at least its own height: the title is not cut by the line under it.
      for (QLabel* line : row->findChildren<QLabel*>()) EXPECT_GE(line->height(), line->minimumSizeHint().height());
    }
  };
  {
    SCOPED_TRACE("first shown");
    expectLaidOutInFull();
  }
  // Reading the same log again makes the page swap in a new body. No settling may be added between
  // this and the check, or a late layout pass would hide a body that was first shown squeezed.
  awaitTask(exam_->examLog(id));
  {
    SCOPED_TRACE("shown again");
    expectLaidOutInFull();
  }
}

// At 1280 x 720, light and dark, the page's column stands in the middle: as much room on its
// left as on its right, no blank strip on one side. Screenshots go to <build>/screenshots.
TEST_F(ResultPageTest, TheColumnStandsInTheMiddleOfAWidePage) {
  // Puts the application's palette back at the end, so that the dark look does not reach later
  // tests.
  const AppPaletteGuard restore;
  windowSize_ = QSize(1280, 720);
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // The palette belongs to the application and is set before the page is built; the style sheet
    // belongs to the window, which exists only after open().
    QApplication::setPalette(theme.palette);
    const qint64 id = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 4, 20}, {1, 0, 10}}));
    open(QString::number(id));
    window_->setStyleSheet(theme.styleSheet);
    ASSERT_TRUE(settled(window_.get()));
    window_->grab().save(folder + QStringLiteral("result-%1.png").arg(dark ? "dark" : "light"));
    auto* scroll = page_->findChild<QScrollArea*>(QStringLiteral("resultScroll"));
    ASSERT_NE(scroll, nullptr);
    QWidget* column = scroll->parentWidget();
    const QRect placed(column->mapTo(page_, QPoint(0, 0)), column->size());
    EXPECT_LE(placed.width(), 900);
    // QRect::right() is left + width - 1, hence the extra 1. In a page 1280 wide, a 900 wide
    // column at 190 has right() 1089 and leaves 1280 - 1089 - 1 = 190. One pixel of difference is
    // allowed for an odd remainder.
    EXPECT_LE(std::abs(placed.left() - (page_->width() - placed.right() - 1)), 1);
  }
}

// The header band over the result paints with the look it is shown in, also after the look is
// switched while it shows: in the dark look a dark band under a light title, never the light one.
TEST_F(ResultPageTest, TheHeaderBandFollowsTheLook) {
  const AppPaletteGuard restore;
  windowSize_ = QSize(1280, 720);
  const ThemeData light = AppTheme::theme(false);
  const ThemeData dark = AppTheme::theme(true);
  QApplication::setPalette(light.palette);
  const qint64 id = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 4, 20}}));
  open(QString::number(id));
  window_->setStyleSheet(light.styleSheet);
  ASSERT_TRUE(settled(window_.get()));
  auto* header = page_->findChild<QWidget*>(QStringLiteral("intructionHeader"));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(paintedFill(header).name(), light.roles.instructionBand.name());
  // The look changes under the page already open. Opening it again would not show whether the band
  // follows a switch.
  QApplication::setPalette(dark.palette);
  window_->setStyleSheet(dark.styleSheet);
  ASSERT_TRUE(settled(window_.get()));
  EXPECT_EQ(paintedFill(header).name(), dark.roles.instructionBand.name());
  // Also fails if both looks had the same band colour, in which case the comparison above would
  // prove nothing.
  EXPECT_NE(paintedFill(header).name(), light.roles.instructionBand.name());
  // The band's title reads on it.
  LookOptions options;
  options.reachability = false;
  std::vector<LookFinding> findings = lookCheck(window_.get(), options);
  const QRect band(header->mapTo(window_.get(), QPoint(0, 0)), header->size());
  // The check covers the whole window; findings that do not touch the band are dropped, as this
  // test answers for the band alone.
  std::erase_if(findings, [&band](const LookFinding& finding) { return !band.intersects(finding.rect); });
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
}

// A whole number still gets its ".0", while 63.25 is not rounded to a single decimal.
TEST_F(ResultPageTest, PointsKeepAtLeastOneDecimal) {
  for (auto [points, shown] : {std::pair{47.5, "47.5"}, std::pair{59.0, "59.0"}, std::pair{63.25, "63.25"}})
    EXPECT_EQ(ExamPerformancePage::pointsText(points), QLatin1String(shown));
}

TEST_F(ResultPageTest, LeaveButtonDependsOnHowThePageWasOpened) {
  const qint64 older = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 10, 20}}));
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 15, 20}}));
  struct Row {
    QString id;
    QString label;
    qint64 shownLog;
  };
  // Relies on the database giving consecutive ids to the two logs written above.
  const qint64 newest = older + 1;
  for (const Row& row : {Row{QStringLiteral("0"), QStringLiteral("Go Home"), newest},
                         Row{QString::number(older), QStringLiteral("Go Back"), older}}) {
    open(row.id);
    EXPECT_EQ(page_->leaveButton()->text(), row.label);
    EXPECT_EQ(page_->log()->id, row.shownLog);
    page_->viewCorrections();
    // The corrections open under the shown log's own id, also when the page itself was opened with
    // 0.
    EXPECT_EQ(router_->currentLocation(), QStringLiteral("/test/exam-correction/%1").arg(row.shownLog));
  }
}

// A back request (mouse, Alt+Left, Escape or the back control) leaves as the page says, with a page below it: the
// newest result goes home in place of the whole stack, a stored one back to the history, reloaded.
TEST_F(ResultPageTest, ABackRequestLeavesHomeOrBackToTheHistory) {
  // Two logs, so that the older id and 0 name different results and the two ways of leaving can be
  // told apart.
  const qint64 older = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 10, 20}}));
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 15, 20}}));
  enum class Way { mouseBack, altLeft, escape, backControl };
  struct Row {
    QString id;
    Way way;
    QString location;
    bool historyReloaded;
  };
  for (const Row& row : {Row{QStringLiteral("0"), Way::mouseBack, QStringLiteral("/main/2"), false},
                         Row{QString::number(older), Way::altLeft, QStringLiteral("/account/exam-history"), true},
                         Row{QString::number(older), Way::escape, QStringLiteral("/account/exam-history"), true},
                         Row{QString::number(older), Way::backControl, QStringLiteral("/account/exam-history"), true},
                         Row{QStringLiteral("0"), Way::backControl, QStringLiteral("/main/2"), false}}) {
    SCOPED_TRACE(row.id.toStdString());
    open(row.id);
    // open() leaves the result alone on the stack. Going to the history and pushing the result on
    // top gives it a page below, which a back request could wrongly return to.
    router_->go(QStringLiteral("/account/exam-history"));
    router_->push(QStringLiteral("/test/exam-performance/") + row.id);
    // The push has built another page, so the pointer from open() is replaced and the log awaited
    // once more.
    page_ = qobject_cast<ExamPerformancePage*>(router_->currentPage());
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(eventually([this] { return page_ && page_->log(); }));

    switch (row.way) {
      case Way::altLeft: QTest::keyClick(page_, Qt::Key_Left, Qt::AltModifier); break;
      case Way::escape: QTest::keyClick(page_, Qt::Key_Escape); break;
      case Way::mouseBack: QTest::mouseClick(page_, Qt::BackButton, {}, page_->rect().center()); break;
      case Way::backControl: {
        // The round back control at the top of the page, there for every result.
        BackWidget* back = page_->backButton();
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        break;
      }
    }

    // Read without waiting: the page must have left by the time the input event returns.
    EXPECT_EQ(router_->currentLocation(), row.location);
    // One page left in both cases: neither the result nor, on the way home, the history stays
    // underneath.
    EXPECT_EQ(router_->depth(), 1);
    if (row.historyReloaded) {
      // The location changes at once but the history is read asynchronously, so its state has to
      // be awaited.
      EXPECT_TRUE(eventually([this] { return std::holds_alternative<ExamHistoryLoaded>(exam_->state()); }));
    }
  }
}

// The corrections and the history come through the same cubit as the result. Their states must not
// make the page render, or it would lose its result; a newly read log must. The score stays at 50,
// from 10 of 20, throughout.
TEST_F(ResultPageTest, KeepsTheResultWhileTheCorrectionAndHistoryStatesPass) {
  const qint64 id = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 10, 20}}));
  open(QString::number(id));
  const int renders = page_->renderCount();

  awaitTask(exam_->examExamCorrection(id));
  awaitTask(exam_->examExamHistory());
  EXPECT_EQ(page_->renderCount(), renders);
  EXPECT_EQ(text("jambScore"), QStringLiteral("50"));

  awaitTask(exam_->examLog(id));
  EXPECT_GT(page_->renderCount(), renders);
  EXPECT_EQ(text("jambScore"), QStringLiteral("50"));
}

TEST_F(ResultPageTest, SignedInSendReachesTheServiceAndTurnsToSent) {
  signIn();
  const qint64 id = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 30, 40}, {1, 20, 40}}));
  open(QStringLiteral("0"));
  // A copy taken before sending, because the page's log is replaced by one marked as sent, while
  // the body must match the log as it was.
  const ExamLogEntity shown = *page_->log();
  EXPECT_EQ(page_->sendButton()->text(), QStringLiteral("Send to Online Ranking"));

  tap(page_->sendButton());

  ASSERT_TRUE(eventually([this] { return page_->log() && page_->log()->isSubmittedOnline == true; }));
  const std::vector<RecordedRequest> sent = uploads();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer tok-ada-123");
  // Compares the whole JSON text, so a change in the upload's fields or their values shows up
  // here.
  EXPECT_EQ(sent[0].body, RemoteExamDatasourceImpl::uploadBody(shown).dump());
  EXPECT_EQ(page_->sendButton()->text(), QStringLiteral("Sent to Online Ranking"));
  EXPECT_TRUE(page_->sendButton()->isDisabled());
  EXPECT_EQ(snack(), ExamPerformancePage::kSentMessage);
  // The stored row, not just the page. A missing row gives nullopt, which is not equal to true and
  // so fails as well.
  EXPECT_EQ(submittedFlag(id), true);
}

// The send button lies at the foot of a result that scrolls: sending keeps the page where the
// student scrolled it, the button turning to "Sent" in view.
TEST_F(ResultPageTest, SendingKeepsThePageWhereItWasScrolled) {
  signIn();
  // Low enough for four subjects to overflow the window, which the assertion on the scroll range
  // confirms.
  windowSize_ = QSize(1280, 420);
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 30, 40}, {1, 20, 40}, {3, 25, 40}, {4, 10, 40}}));
  open(QStringLiteral("0"));
  auto* area = page_->findChild<QScrollArea*>(QStringLiteral("resultScroll"));
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(settled(window_.get()));
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the result does not scroll";
  bar->setValue(bar->maximum());
  // Read back after the layout has settled, so the comparison below is with the position really
  // reached.
  const int scrolled = bar->value();

  tap(page_->sendButton());
  // The body is rebuilt after sending, so the button is fetched again at each poll and may be null
  // in between.
  ASSERT_TRUE(eventually([this] {
    return page_->sendButton() && page_->sendButton()->text() == QStringLiteral("Sent to Online Ranking");
  }));
  ASSERT_TRUE(settled(window_.get()));
  EXPECT_EQ(bar->value(), scrolled);
  // The position alone is not enough: the button must lie wholly inside the visible part.
  const QRect button(page_->sendButton()->mapTo(area->viewport(), QPoint(0, 0)), page_->sendButton()->size());
  EXPECT_TRUE(area->viewport()->rect().contains(button));
}

TEST_F(ResultPageTest, GuestIsAskedToSignInAndNothingIsSent) {
  const qint64 id = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 30, 40}}));
  open(QStringLiteral("0"));

  tap(page_->sendButton());

  EXPECT_EQ(signInRequests_, 1);
  // The submitter has not left its initial state, so the guest was stopped before an upload was
  // even begun.
  EXPECT_EQ(submitter_->state(), ExamSubmitterState{});
  EXPECT_TRUE(uploads().empty());
  // Expects the row to exist and be unsent; a missing row would give nullopt and fail.
  EXPECT_EQ(submittedFlag(id), false);
}

TEST_F(ResultPageTest, FailedSendShowsTheServiceMessageAndCanBeRetried) {
  signIn();
  // The replies are given in this order: the first tap is refused, the second accepted.
  auth.service.onSequence("POST", exam_result_route::kPath,
                          {FakeReply::json(422, R"({"message":"The ranking is closed for today"})"),
                           FakeReply::json(200, R"({"status":1})")});
  const qint64 id = logDirect(seedSummary(QStringLiteral("waec"), {{2, 7, 15, 5}}));
  open(QStringLiteral("0"));

  tap(page_->sendButton());
  ASSERT_TRUE(eventually([this] { return snack() == QStringLiteral("The ranking is closed for today"); }));
  // The button must be neither disabled nor left loading, or the second tap below would have no
  // effect.
  EXPECT_FALSE(page_->sendButton()->isDisabled());
  EXPECT_FALSE(page_->sendButton()->isLoading());
  EXPECT_EQ(page_->sendButton()->text(), QStringLiteral("Send to Online Ranking"));
  EXPECT_EQ(submittedFlag(id), false);

  tap(page_->sendButton());
  ASSERT_TRUE(eventually([this] { return page_->log() && page_->log()->isSubmittedOnline == true; }));
  EXPECT_EQ(page_->sendButton()->text(), QStringLiteral("Sent to Online Ranking"));
  // Two requests in total: the failure was not retried by itself, and the second tap did send.
  EXPECT_EQ(uploads().size(), 2u);
}

TEST_F(ResultPageTest, ARefusalInAnOkReplyIsNoSendAndTheButtonStays) {
  signIn();
  // All three replies have HTTP status 200; it is the status field in the body that decides
  // whether the exam counts as sent.
  auth.service.onSequence("POST", exam_result_route::kPath,
                          {FakeReply::json(200, R"({"status":0,"message":"You have already sent this exam"})"),
                           FakeReply::json(200, R"({"status":0})"), FakeReply::json(200, R"({"status":1})")});
  const qint64 id = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 30, 40}}));
  open(QStringLiteral("0"));

  // The service's message, or the upload's catch-all when it gives none; the row stays unsent.
  const QString refusals[] = {QStringLiteral("You have already sent this exam"),
                              QStringLiteral("Unexpected Error 'message': expected text, found no value")};
  for (const QString& refusal : refusals) {
    tap(page_->sendButton());
    // The two refusals differ in text, so the bar left from the first cannot satisfy the wait for
    // the second.
    ASSERT_TRUE(eventually([&] { return snack() == refusal; })) << snack().toStdString();
    EXPECT_NE(snack(), ExamPerformancePage::kSentMessage);
    EXPECT_EQ(page_->sendButton()->text(), QStringLiteral("Send to Online Ranking"));
    EXPECT_FALSE(page_->sendButton()->isDisabled());
    EXPECT_EQ(submittedFlag(id), false);
  }

  tap(page_->sendButton());
  ASSERT_TRUE(eventually([this] { return page_->log() && page_->log()->isSubmittedOnline == true; }));
  EXPECT_EQ(snack(), ExamPerformancePage::kSentMessage);
  EXPECT_TRUE(page_->sendButton()->isDisabled());
  EXPECT_EQ(submittedFlag(id), true);
  // Two refused attempts and the accepted one.
  EXPECT_EQ(uploads().size(), 3u);
}

TEST_F(ResultPageTest, RatingPromptOpensOnceUnlessAlreadyRated) {
  for (bool rated : {false, true}) {
    SCOPED_TRACE(rated ? "rated" : "not rated");
    // A new store for each run, and a new data source over it, since the old source would go on
    // using the old store. Both must be in place before open().
    preferences_ = std::make_shared<MemoryPreferenceStore>();
    appData_ = std::make_shared<AppDataLocalDataSourceImpl>(preferences_);
    if (rated) awaitTask(appData_->setRated());
    awaitTask(store()->clearExamHistory());
    logDirect(seedSummary(QStringLiteral("custom"), {{1, 29, 50}}));

    ratingChecks_ = 0;
    open(QStringLiteral("0"), 0);
    // The signal comes for a student who has rated too. Waiting for it makes the count of zero
    // sheets meaningful, as the decision has then been taken.
    ASSERT_TRUE(eventually([this] { return ratingChecks_ == 1; }));
    EXPECT_EQ(ratingSheets(), rated ? 0 : 1);

    // Shown again (back from the corrections), the page does not ask a second time.
    page_->hide();
    page_->show();
    ASSERT_TRUE(settled(window_.get()));
    // True in the rated run as well, where no sheet was opened: it tells that the prompt was dealt
    // with for this page.
    EXPECT_TRUE(page_->ratingShown());
    EXPECT_EQ(ratingChecks_, 1);
    EXPECT_EQ(ratingSheets(), rated ? 0 : 1);
  }
}

TEST_F(ResultPageTest, ThePageBuiltAgainForTheSameOpeningDoesNotAskForARatingAgain) {
  logDirect(seedSummary(QStringLiteral("custom"), {{1, 29, 50}}));
  open(QStringLiteral("0"), 0);
  ASSERT_TRUE(eventually([this] { return ratingChecks_ == 1; }));
  ASSERT_EQ(ratingSheets(), 1);
  OverlayHost::of(window_.get())->closeTop();
  // Leaves out sheets that are already closed but still listed by the host, which ratingSheets()
  // would count.
  auto openSheets = [this] {
    return std::ranges::count_if(OverlayHost::of(window_.get())->sheets(),
                                 [](OverlaySheet* sheet) { return !sheet->isClosed(); });
  };
  ASSERT_TRUE(eventually([&] { return openSheets() == 0; }));

  // Three pages above it: the router lets the result's view go and builds it again on the way back.
  QPointer<ExamPerformancePage> first = page_;
  for (const char* location : {"/news", "/events", "/chats"}) router_->push(QString::fromLatin1(location));
  // Makes sure that the first page is really destroyed. If it survived, the test would pass
  // without a page ever being built again.
  ASSERT_TRUE(eventually([&] { return first.isNull(); }));
  for (int back = 0; back < 3; ++back) router_->pop();
  // Assigns page_ while polling, because the rebuilt page is a different object and its log has to
  // be loaded first.
  ASSERT_TRUE(eventually([this] {
    page_ = qobject_cast<ExamPerformancePage*>(router_->currentPage());
    return page_ && page_->isVisible() && page_->log();
  }));
  // The rebuilt page has a rating delay of 0 too, so a second prompt would have had its chance by
  // the time the window has settled.
  ASSERT_TRUE(settled(window_.get()));
  EXPECT_EQ(ratingChecks_, 1);
  EXPECT_EQ(openSheets(), 0);
}

}  // namespace result_page_test
