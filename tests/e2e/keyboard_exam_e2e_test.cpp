// A student without a mouse sits a JAMB practice from the CBT landing page to the result with the
// keyboard alone: Tab reaches every control on the way (the sidebar and the top bar too), the
// control that holds the keyboard is always marked, Enter or Space presses it, a sheet opens with
// the keyboard in its first field and gives it back when it closes, and the exam takes its keys again
// after the calculator was closed with Escape. No click and no focus set by the test: every key goes
// to whatever holds the keyboard, as on a real screen.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "keyboard_steps.h"
#include "program_once.h"

namespace keyboard_exam_e2e_test {

using namespace e2e;
using namespace keyboard_steps;

const QString kUser = QStringLiteral("tola");
const QString kPassword = QStringLiteral("exam-hall-7");
const QStringList kPicked = {QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("Chemistry")};

// Type identity across the two copies holds: the providers are keyed by type name.
std::shared_ptr<ExamCubitCubit> examHolder(QWidget* window) {
  auto* scope = programWidget<ProviderScope>(window, "ProviderScope");
  return scope ? std::static_pointer_cast<ExamCubitCubit>(scope->find(typeid(ExamCubitCubit))) : nullptr;
}

class KeyboardExam : public DemoServiceTest {};

TEST_F(KeyboardExam, AJambPracticeIsSatFromTheLandingPageToTheResultWithKeysAlone) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  ASSERT_GT(createTolaSystemUser(kUser, kPassword), 0);
  bool reachedResult = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    window->activateWindow();
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);

    // On the home page, one round of Tab reaches the sidebar's entries and the top bar's actions,
    // each marked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("appBarActions")); }, kWait));
    ASSERT_TRUE(settled(window));
    std::vector<QWidget*> round;
    tabTo(
        window, [](QWidget*) { return false; }, &round);
    const auto reached = [&](const QString& where) {
      return std::find_if(round.begin(), round.end(),
                          [&](QWidget* w) { return inside(w, where) && !qobject_cast<QAbstractScrollArea*>(w); });
    };
    const auto entry = std::find_if(round.begin(), round.end(), [](QWidget* w) {
      return named(w, QStringLiteral("drawerItem")) && inside(w, QStringLiteral("sidebar"));
    });
    ASSERT_NE(entry, round.end()) << "Tab never reached the sidebar";
    ASSERT_TRUE(tabTo(window, [&](QWidget* w) { return w == *entry; }));
    EXPECT_TRUE(focusShows(window)) << describe(*entry).toStdString() << " holds the keyboard unmarked";
    screenshot(window, QStringLiteral("keyboard-exam-e2e-sidebar.png"));
    const auto action = reached(QStringLiteral("appBarActions"));
    ASSERT_NE(action, round.end()) << "Tab never reached the top bar";
    ASSERT_TRUE(tabTo(window, [&](QWidget* w) { return w == *action; }));
    EXPECT_TRUE(focusShows(window)) << describe(*action).toStdString() << " holds the keyboard unmarked";

    // The desktop frame has no entry for the landing page: the road goes on from it.
    router->pushNamed(QStringLiteral("test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("simulatorCard_jamb")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("simulatorCard_jamb")); }))
        << "Tab never reached the JAMB card";
    EXPECT_TRUE(focusShows(window)) << "the JAMB card holds the keyboard unmarked";
    screenshot(window, QStringLiteral("keyboard-exam-e2e-landing.png"));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambSimulatorPage")); }, kWait));
    ASSERT_TRUE(settled(window));

    // Three subjects, each from an empty slot's sheet: the sheet takes the keyboard, Tab walks its
    // subjects, Enter picks one, and the keyboard comes back to the page.
    for (const QString& subject : kPicked) {
      ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("subjectSlot")); })) << "no empty slot";
      EXPECT_TRUE(focusShows(window)) << "the slot holds the keyboard unmarked";
      press(window, Qt::Key_Space);
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("subjectModal")); }, kWait));
      QWidget* sheet = shown(window, QStringLiteral("subjectModal"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(sheet->parentWidget()); }, kWait))
          << "the subject sheet opened without the keyboard; it is at "
          << describe(QApplication::focusWidget()).toStdString();
      ASSERT_TRUE(tabTo(window, [&](QWidget* w) {
        return named(w, QStringLiteral("subjectPill")) && showsText(w, subject);
      })) << subject.toStdString();
      EXPECT_TRUE(focusShows(window)) << subject.toStdString();
      if (subject == kPicked.front()) screenshot(window, QStringLiteral("keyboard-exam-e2e-subjects.png"));
      press(window, Qt::Key_Return);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("subjectModal")); }, kWait));
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && window->isAncestorOf(focus) && !inside(focus, QStringLiteral("overlaySheet"));
          },
          kWait))
          << "the keyboard did not come back to the page; it is at "
          << describe(QApplication::focusWidget()).toStdString();
    }

    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("practiceTile")); }));
    EXPECT_TRUE(focusShows(window)) << "the practice tile holds the keyboard unmarked";
    press(window, Qt::Key_Space);
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("proceedButton")); }));
    EXPECT_TRUE(focusShows(window)) << "Proceed holds the keyboard unmarked";
    screenshot(window, QStringLiteral("keyboard-exam-e2e-setup.png"));
    press(window, Qt::Key_Return);

    // The instruction page: Proceed to Test asks for the system user, whose sheet opens with the
    // keyboard in its first field; Enter in the password signs in and the exam starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambInstructionPage")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("proceedToTestButton")); }));
    EXPECT_TRUE(focusShows(window)) << "Proceed to Test holds the keyboard unmarked";
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    QWidget* login = shown(window, QStringLiteral("loginToSystemUserModal"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(shown(login, QStringLiteral("usernameField"))); }, kWait))
        << "the sign-in sheet opened with the keyboard at " << describe(QApplication::focusWidget()).toStdString();
    typeText(kUser);
    press(window, Qt::Key_Tab);
    ASSERT_TRUE(holdsKeyboard(shown(login, QStringLiteral("passwordField"))))
        << "Tab from the user name went to " << describe(QApplication::focusWidget()).toStdString();
    typeText(kPassword);
    screenshot(window, QStringLiteral("keyboard-exam-e2e-system-user.png"));
    press(window, Qt::Key_Return);

    QWidget* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          page = shown(window, QStringLiteral("ExamQuestionPageDesktop"));
          return page && !shown(window, QStringLiteral("questionLoadingModal"));
        },
        kLongWait));
    std::shared_ptr<ExamCubitCubit> exam = examHolder(window);
    ASSERT_NE(exam, nullptr);
    ASSERT_NE(exam->exam(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(page); }, kWait))
        << "the exam page has not the keyboard; it is at " << describe(QApplication::focusWidget()).toStdString();

    // A on the first question, N to the next.
    press(window, Qt::Key_A);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exam->exam()->attempted() == 1; }, kWait)) << "A answered nothing";
    press(window, Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exam->exam()->currQuestionIndex == 1; }, kWait)) << "N moved nowhere";

    // The calculator, opened from its button and closed with Escape, leaves the keys to the exam.
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("calculatorButton")); }));
    EXPECT_TRUE(focusShows(window)) << "the calculator button holds the keyboard unmarked";
    press(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("calculatorModal")); }, kWait));
    ASSERT_TRUE(atRest(window));
    press(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("calculatorModal")); }, kWait));
    press(window, Qt::Key_B);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exam->exam()->attempted() == 2; }, kWait))
        << "B after the calculator answered nothing; the keyboard is at "
        << describe(QApplication::focusWidget()).toStdString();
    press(window, Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exam->exam()->currQuestionIndex == 2; }, kWait));
    press(window, Qt::Key_C);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exam->exam()->attempted() == 3; }, kWait));

    // S opens the submit sheet, which takes the keyboard; Y submits.

    press(window, Qt::Key_S);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("submitModal")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(inside(QApplication::focusWidget(), QStringLiteral("overlaySheet")))
        << "the submit sheet opened without the keyboard; it is at "
        << describe(QApplication::focusWidget()).toStdString();
    screenshot(window, QStringLiteral("keyboard-exam-e2e-submit.png"));
    press(window, Qt::Key_Y);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router->currentLocation() == QLatin1String("/test/exam-performance/0"); }, kWait));
    ASSERT_TRUE(settled(window));

    // The result page: Tab reaches its buttons, each marked.
    std::vector<QWidget*> onResult;
    ASSERT_TRUE(tabTo(
        window, [](QWidget* w) { return named(w, QStringLiteral("correctionsButton")); }, &onResult))
        << "Tab never reached Corrections";
    EXPECT_TRUE(focusShows(window)) << "Corrections holds the keyboard unmarked";
    screenshot(window, QStringLiteral("keyboard-exam-e2e-result.png"));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router->currentLocation().contains(QStringLiteral("correction")); }, kWait))
        << router->currentLocation().toStdString();
    reachedResult = true;
  });
  EXPECT_TRUE(reachedResult);
}

}  // namespace keyboard_exam_e2e_test
