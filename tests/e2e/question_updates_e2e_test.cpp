// The question bank brought up to date from the exam page, in the whole program, in-process,
// against the fake service with its demo data and question bank: a stored member's exam reaches a
// subject the starter questions do not cover, the caution panel opens the updates page in the side
// sheet, "Update Questions" brings the whole demo bank (the frame's announcer telling its
// progress), and a WAEC paper set up afterwards from the simulator page has its questions.
// Screenshots go to <build>/screenshots/question-updates-*.png.
//
// The application lives in data/app.so with its own copies of its classes, so widgets are found
// by object name; the program's router and holders are reached through the widgets that hold them.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <windows.h>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "core/common/model/user_model.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme_cubit.h"
#include "core/utils/app_tables.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "keyboard_steps.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace question_updates_e2e_test {

using namespace e2e;

// The ids of the questions in the program's database; empty until it has made its tables.
QSet<qint64> storedQuestionIds() {
  QSet<qint64> ids;
  if (!QFile::exists(databasePath())) return ids;
  try {
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(5000);  // the running program may be writing
    SQLite::Statement rows(db, "SELECT question_id FROM questions");
    while (rows.executeStep()) ids.insert(rows.getColumn(0).getInt64());
  } catch (const SQLite::Exception&) {
    ids.clear();
  }
  return ids;
}

QSet<qint64> demoBankIds() {
  QSet<qint64> ids;
  for (const Json& question : loadDemoQuestionBank(std::string(kDemoData) + "/question_bank").questions)
    ids.insert(question.value("id", qint64(0)));
  return ids;
}

// Shows the window at the size the pages are designed for, out of full screen, and saves it.
void screenshotAtDesignSize(QWidget* window, const QString& name) {
  atDesignSize(window);
  screenshot(window, name);
}

// Closes the sheet on top as a student does, with Escape.
bool closeTopSheet(QWidget* window) {
  QWidget* sheet = shown(window, QStringLiteral("overlaySheet"));
  if (!sheet) return false;
  QTest::keyClick(sheet, Qt::Key_Escape);
  return QTest::qWaitFor([&] { return !shown(window, QStringLiteral("overlaySheet")); }, kWait);
}
class QuestionUpdatesFlow : public DemoServiceTest {};

// What the run showed.
struct Seen {
  QString countedStatus;
  QString announced;  // the announcer's first bar
  QString finalStatus;
  int storedBefore = 0;
  bool wholeBank = false;
  bool datedAfterRun = false;
  bool routePage = false;
  bool waecCard = false;
  qint64 waecSubject = 0;
  QList<qint64> waecQuestions;
};

void bringTheBankUpToDate(QWidget* window, Seen& seen) {
  ASSERT_TRUE(memberFrameShown(window));
  AppRouter* router = &programWidget<RouterView>(window, "RouterView")->router();
  std::shared_ptr<ExamCubitCubit> exam = programHolder<ExamCubitCubit>(window);
  ASSERT_NE(exam, nullptr);
  // A restored session brings no questions of its own; the bank fills only through an update.
  seen.storedBefore = int(storedQuestionIds().size());

  // A WAEC paper whose Physics draw found nothing: the page shows the caution panel.
  ExamStart start;
  start.mode = ExamMode::waecNecoUnset();
  start.duration = 20 * 60;
  start.startTime = QDateTime::currentSecsSinceEpoch();
  start.endTime = *start.startTime + *start.duration;
  const Subject& physics = getNewSubjectById(4);
  start.questions.insert(physics.id(), QList<QuestionEntity>{QuestionEntity::placeholder()});
  start.subjects = {physics};
  start.currentQuestionNumber = 1;
  start.currentSubjectId = physics.id();
  start.examType = QStringLiteral("waec");
  start.currentSimulator = Simulator::waec;
  exam->startExam(std::move(start));
  router->pushNamed(QStringLiteral("exam-session"));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("questionCautionBox")));

  // The updates page in the side sheet counts what waits.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("questionsUpdates")); }, kWait));
  QWidget* page = shown(window, QStringLiteral("questionsUpdates"));
  QWidget* button = shown(page, QStringLiteral("updateQuestionsButton"));
  ASSERT_NE(button, nullptr);
  auto* status = qobject_cast<QLabel*>(shown(page, QStringLiteral("updateStatus")));
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith(QLatin1String("All questions are")); }, kWait));
  seen.countedStatus = status->text();
  screenshotAtDesignSize(window, "question-updates-sheet.png");

  // "Update Questions": the frame's announcer tells the download's progress over the page.
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  QLabel* bar = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* snack = shown(window, QStringLiteral("snackBar"));
        bar = snack ? labelWith(snack, [](const QString& t) { return t.startsWith(QLatin1String("Question ")); })
                    : nullptr;
        return bar != nullptr;
      },
      kWait));
  seen.announced = bar->text();
  screenshotAtDesignSize(window, "question-updates-downloading.png");

  // The run ends with a fresh count. (Below 5000 stored questions the service counts all it has
  // as new, so with the small demo bank the line still says "not up-to-date".)
  std::shared_ptr<BatchQuestionBloc> download = programHolder<BatchQuestionBloc>(window);
  ASSERT_NE(download, nullptr);
  const QSet<qint64> bank = demoBankIds();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !download->isRunning() && status->text().startsWith(QLatin1String("All questions are")) &&
               storedQuestionIds() == bank;
      },
      kLongWait));
  seen.finalStatus = status->text();
  seen.wholeBank = true;
  screenshotAtDesignSize(window, "question-updates-done.png");
  ASSERT_TRUE(closeTopSheet(window));

  // Opened again in the dark look, by keys alone: Tab reaches the panel, Enter opens the updates
  // with the keyboard in their sheet, whose button Tab reaches; it now names the run's date.
  setLook(window, ThemeMode::dark);
  if (::testing::Test::HasFatalFailure()) return;
  window->activateWindow();
  ASSERT_TRUE(keyboard_steps::tabTo(window, [](QWidget* w) {
    return keyboard_steps::named(w, QStringLiteral("questionCautionBox"));
  })) << "Tab never reached the panel that opens the updates";
  EXPECT_TRUE(keyboard_steps::focusShows(window)) << "the panel holds the keyboard unmarked";
  keyboard_steps::press(window, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("questionsUpdates")); }, kWait));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The sheet that holds the updates, or a control in it.
        QWidget* sheet = shown(window, QStringLiteral("questionsUpdates"));
        while (sheet && sheet->objectName() != QLatin1String("overlaySheet")) sheet = sheet->parentWidget();
        return keyboard_steps::holdsKeyboard(sheet);
      },
      kWait))
      << "the updates opened without the keyboard; it is at "
      << keyboard_steps::describe(QApplication::focusWidget()).toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* reopened = shown(window, QStringLiteral("questionsUpdates"));
        auto* line = reopened ? qobject_cast<QLabel*>(shown(reopened, QStringLiteral("updateStatus"))) : nullptr;
        seen.datedAfterRun = reopened && shown(reopened, QStringLiteral("updateDate"));
        return line && line->text().startsWith(QLatin1String("All questions are")) && seen.datedAfterRun;
      },
      kWait));
  // Counted, so its button takes presses again.
  ASSERT_TRUE(keyboard_steps::tabTo(window, [](QWidget* w) {
    return keyboard_steps::named(w, QStringLiteral("updateQuestionsButton"));
  })) << "Tab never reached Update Questions";
  EXPECT_TRUE(keyboard_steps::focusShows(window)) << "Update Questions holds the keyboard unmarked";
  screenshotAtDesignSize(window, "question-updates-dark.png");
  // Escape closes the sheet and gives the keyboard back to the panel that opened it.
  keyboard_steps::press(window, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("questionsUpdates")); }, kWait));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return keyboard_steps::named(QApplication::focusWidget(), QStringLiteral("questionCautionBox")); }, kWait))
      << "the keyboard went to " << keyboard_steps::describe(QApplication::focusWidget()).toStdString();
  setLook(window, ThemeMode::light);
}

// A WAEC practice of Physics set up on the simulator page, as a student does.
void sitWaecPhysics(QWidget* window, Seen& seen) {
  AppRouter* router = &programWidget<RouterView>(window, "RouterView")->router();
  router->goNamed(QStringLiteral("waec-simulator-page"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("waecSimulatorPage")); }, kWait));
  QWidget* setup = shown(window, QStringLiteral("waecSimulatorPage"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        auto* number = qobject_cast<QComboBox*>(shown(setup, QStringLiteral("numberOfSubjects")));
        return number && number->count() > 1;
      },
      kWait));
  auto* number = qobject_cast<QComboBox*>(shown(setup, QStringLiteral("numberOfSubjects")));
  number->setCurrentIndex(1);
  emit number->activated(1);
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("subjectSlot")));
  QWidget* pill = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* modal = shown(window, QStringLiteral("subjectModal"));
        if (!modal) return false;
        for (QWidget* candidate : modal->findChildren<QWidget*>(QStringLiteral("subjectPill")))
          if (candidate->isVisible() &&
              labelWith(candidate, [](const QString& t) { return t == QLatin1String("Physics"); }))
            pill = candidate;
        return pill != nullptr;
      },
      kWait));
  QTest::mouseClick(pill, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("subjectModal")); }, kWait));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("practiceTile")));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("waecNecoInstructionPage")); }, kWait));
  QWidget* instructions = shown(window, QStringLiteral("waecNecoInstructionPage"));

  // The start asks for a system user.
  ASSERT_TRUE(clickWhenShown(instructions, QStringLiteral("proceedToTestButton")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
  QWidget* sheet = shown(window, QStringLiteral("loginToSystemUserModal"));
  for (const auto& [field, text] : {std::pair{QStringLiteral("usernameField"), QStringLiteral("tola")},
                                    std::pair{QStringLiteral("passwordField"), QStringLiteral("exam-hall-7")}}) {
    auto* input = shown(sheet, field) ? shown(sheet, field)->findChild<QLineEdit*>() : nullptr;
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->setFocus();
    input->setText(text);
  }
  ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("loginButton")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !shown(window, QStringLiteral("loginToSystemUserModal")) &&
               shown(instructions, QStringLiteral("userCard"));
      },
      kWait));
  // The start goes on after the sign-in, without a second press.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return shown(window, QStringLiteral("ExamQuestionPageDesktop")) &&
               !shown(window, QStringLiteral("questionLoadingModal")) &&
               shown(window, QStringLiteral("questionExamCard"));
      },
      kLongWait));
  seen.waecCard = true;
  std::shared_ptr<ExamCubitCubit> exam = programHolder<ExamCubitCubit>(window);
  ASSERT_NE(exam, nullptr);
  ASSERT_NE(exam->exam(), nullptr);
  seen.waecSubject = exam->exam()->curSubjectId;
  if (const QList<QuestionEntity>* questions = exam->exam()->questions.find(exam->exam()->curSubjectId))
    for (const QuestionEntity& question : *questions) seen.waecQuestions << question.questionId;
  screenshotAtDesignSize(window, "question-updates-waec-exam.png");

  // The page on its own route, as the settings open it.
  router->pushNamed(QStringLiteral("question-updates"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* page = shown(window, QStringLiteral("questionsUpdates"));
        auto* line = page ? qobject_cast<QLabel*>(shown(page, QStringLiteral("updateStatus"))) : nullptr;
        return line && line->text().startsWith(QLatin1String("All questions are"));
      },
      kWait));
  seen.routePage = true;
  screenshotAtDesignSize(window, "question-updates-page.png");
}

TEST_F(QuestionUpdatesFlow, TheExamPagesSheetBringsTheWholeBankAndAWaecPaperThenHasQuestions) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  {
    LocalSystemUserDatasourcesImpl users(std::make_shared<Database>(connect(databasePath())));
    awaitTask(users.createSystemUser(QStringLiteral("Tola"), QStringLiteral("Adeyemi"), QStringLiteral("tola"),
                                     QStringLiteral("exam-hall-7")));
  }
  Seen seen;
  runProgram([&](QWidget* window) {
    bringTheBankUpToDate(window, seen);
    if (!::testing::Test::HasFatalFailure()) sitWaecPhysics(window, seen);
  });

  EXPECT_EQ(seen.countedStatus, QStringLiteral("All questions are not up-to-date."));
  EXPECT_LT(seen.storedBefore, demoBankIds().size());
  EXPECT_TRUE(seen.announced == QLatin1String("Question Updating...") ||
              seen.announced == QLatin1String("Question Downloading... "))
      << seen.announced.toStdString();
  EXPECT_EQ(seen.finalStatus, QStringLiteral("All questions are not up-to-date."));
  EXPECT_TRUE(seen.wholeBank);
  EXPECT_TRUE(seen.datedAfterRun);
  EXPECT_TRUE(seen.routePage);
  EXPECT_TRUE(seen.waecCard);
  EXPECT_EQ(seen.waecSubject, 4);
  ASSERT_FALSE(seen.waecQuestions.isEmpty());
  const QSet<qint64> bank = demoBankIds();
  for (qint64 id : seen.waecQuestions) EXPECT_TRUE(id != 0 && bank.contains(id)) << id;
}

}  // namespace question_updates_e2e_test
