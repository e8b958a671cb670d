// The exam history and saved questions, page and sheet, at 1280 x 720 in light and dark: looked at
// as a student would, and saved to <build>/screenshots.

#include <gtest/gtest.h>

#include <QDir>

#include "account_results_fixture.h"
#include "core/theme/app_theme.h"
#include "features/my_account/presentation/pages/exam_history.h"
#include "features/my_account/presentation/pages/saved_questions.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace account_results_looks_test {

// Adds nothing to the shared fixture; it gives the look check a suite name of its own.
class AccountResultsLooksTest : public AccountResultsTest {};

// Seeds the database once, then opens four views in light and again in dark, which makes eight
// windows and eight pictures.
TEST_F(AccountResultsLooksTest, EveryViewReadsWellInBothLooks) {
  // The palette set in the loop belongs to the whole application; the guard lives until the test
  // returns, also when an ASSERT leaves early.
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  const qint64 ada = addUser(QStringLiteral("ada"));
  const QDateTime date(QDate(2025, 3, 5), QTime(9, 0));
  // Each triple is a subject id, the right answers and the questions asked: {1, 29, 50} is 29 of
  // 50 in subject 1.
  const std::pair<const char*, QList<SeedSubject>> exams[] = {
      {"jamb", {{2, 20, 60}, {1, 30, 40}, {3, 40, 40}, {4, 40, 40}}},
      {"custom", {{1, 29, 50}}},
      {"waec", {{8, 30, 40}, {9, 20, 40}}},
  };
  for (const auto& [simulator, subjects] : exams) {
    ExamSummary summary = seedSummary(QString::fromLatin1(simulator), subjects, ada, date);
    // 65 minutes after 9:00, so each exam ends at 10:05.
    summary.endTime = date.addSecs(65 * 60);
    logDirect(summary);
  }
  // The saved rows below name questions 1 and 2 by id, so the bank is filled first.
  std::vector<QuestionsCompanion> bank{questionRecord(1), questionRecord(2)};
  const QuestionsTable table = sharedDatabase()->questions();
  awaitTask(sharedDatabase()->batch([table, bank](Batch& batch) { batch.insertAll(table, bank); }));
  for (const qint64 question : {1, 2})
    awaitTask(sharedDatabase()->insert(
        sharedDatabase()->savedQuestions(),
        SavedQuestionsCompanion{
            .questionId = question, .createdAt = QDateTime::currentDateTime(), .systemUserId = ada}));

  // One of page and sheet is set in each entry; the loop tries page first, and ready receives the
  // widget that was made.
  struct View {
    const char* name;
    std::function<QWidget*(QWidget* host)> page;                // on the route, or null
    std::function<QWidget*(QWidget* below, AppRouter*)> sheet;  // in a side sheet, or null
    std::function<bool(QWidget*)> ready;
  };
  // The cast is unchecked, so pair this only with views that are an ExamHistoryList.
  const auto historyReady = [](QWidget* view) {
    return static_cast<ExamHistoryList*>(view)->listView()->phase() == StatusListView::Phase::content;
  };
  const auto savedReady = [](QWidget* view) {
    return static_cast<SavedQuestionsView*>(view)->listView()->phase() == StatusListView::Phase::content;
  };
  const View views[] = {
      {"exam-history", [](QWidget* host) { return new ExamHistory(host); }, {}, historyReady},
      {"system-user-exam-history",
       {},
       [ada](QWidget* below, AppRouter* router) { return new SystemUserExamHistoryPage(ada, below, router); },
       historyReady},
      {"saved-questions", [](QWidget* host) { return new SavedQuestions(host); }, {}, savedReady},
      {"system-user-saved-questions",
       {},
       [ada](QWidget* below, AppRouter* router) { return new SystemUserSavedQuestions(ada, below, router); },
       savedReady},
  };
  for (const bool dark : {false, true}) {
    const ThemeData& theme = AppTheme::theme(dark);
    // Set before the window is built, so its widgets start out with this look's colours.
    QApplication::setPalette(theme.palette);
    for (const View& view : views) {
      SCOPED_TRACE(std::string(view.name) + (dark ? " dark" : " light"));
      QWidget* shown = nullptr;
      if (view.page) {
        shown = openWindow(view.page);
      } else {
        // The sheet lives in the overlay, outside the providers' scope, so it is given a blank
        // page inside the scope as well as the router.
        QWidget* below = openWindow([](QWidget* host) { return new QWidget(host); });
        shown = view.sheet(below, router_);
        host()->showSideSheet(shown, kitTheme(below).surface());
      }
      window_->setStyleSheet(theme.styleSheet);
      ASSERT_TRUE(eventually([&] { return view.ready(shown); }));
      // The picture is of the view at rest: its side sheet slid in, its layouts done.
      ASSERT_TRUE(settled(window_.get()));
      // Saved before the check, so a failing view still leaves its picture, such as
      // exam-history-dark.png.
      window_->grab().save(folder +
                           QStringLiteral("%1-%2.png")
                               .arg(QLatin1String(view.name), dark ? QStringLiteral("dark") : QStringLiteral("light")));
      const std::vector<LookFinding> findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
      // Closes this window before the next is built. The test framework calls it once more at the
      // end, when resetting the empty pointer does nothing.
      TearDown();
    }
  }
}

}  // namespace account_results_looks_test
