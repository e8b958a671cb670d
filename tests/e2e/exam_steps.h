#pragma once

// A student's exam in the whole program, step by step, as the end-to-end tests and the benchmarks
// that start the program take it alike: the member's sign-in from the sidebar's sheet, a JAMB
// practice set up from the CBT landing page up to the system user's sign-in, and its submit. Each
// step waits for what the student waits for and answers whether it came; nothing here asserts (a
// benchmark has no test to fail), and the steps that start or end something the caller measures
// leave the last press to the caller.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "program_steps.h"

namespace exam_steps {

// The first widget of that name on show under `root`.
inline QWidget* shownNamed(QWidget* root, const QString& name) {
  if (!root) return nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible()) return widget;
  return nullptr;
}

inline bool showsLabel(QWidget* root, const QString& text) {
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == text) return true;
  return false;
}

// Clicks the middle of the first widget of that name on show under `root`, once it is there.
inline bool clickNamed(QWidget* root, const QString& name, int wait) {
  if (!QTest::qWaitFor([&] { return shownNamed(root, name) != nullptr; }, wait)) return false;
  QWidget* target = shownNamed(root, name);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  return true;
}

// Types into the line field of that name on show under `root` (or the one inside it).
inline bool typeInto(QWidget* root, const QString& field, const QString& text) {
  QWidget* holder = shownNamed(root, field);
  auto* input = qobject_cast<QLineEdit*>(holder);
  if (!input && holder) input = holder->findChild<QLineEdit*>();
  if (!input) return false;
  input->setFocus();
  input->selectAll();
  QTest::keyClicks(input, text);
  return true;
}

// The program's exam holder; type identity across the program's copy of the classes holds by name.
inline std::shared_ptr<ExamCubitCubit> examHolder(QWidget* window) {
  auto* scope = program_steps::programWidget<ProviderScope>(window, "ProviderScope");
  return scope ? std::static_pointer_cast<ExamCubitCubit>(scope->find(typeid(ExamCubitCubit))) : nullptr;
}

// A guest taps the padlocked "JAMB CBT Simulator" and types the member's name and password into
// the sign-in sheet; the caller presses "Login" (`loginButton`).
inline bool fillMemberSignIn(QWidget* window, const QString& user, const QString& password, int wait) {
  QWidget* entry = nullptr;
  if (!QTest::qWaitFor(
          [&] { return (entry = program_steps::shownSidebarEntry(window, QStringLiteral("JAMB CBT Simulator"))); },
          wait))
    return false;
  QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
  if (!QTest::qWaitFor([&] { return shownNamed(window, QStringLiteral("loginModal")) != nullptr; }, wait)) return false;
  return typeInto(window, QStringLiteral("loginUsernameField"), user) &&
         typeInto(window, QStringLiteral("loginPasswordField"), password);
}

// The member's frame shows with the member's entries unlocked and the sign-in sheet gone.
inline bool memberSignedIn(QWidget* window) {
  QWidget* jamb = program_steps::shownSidebarEntry(window, QStringLiteral("JAMB CBT Simulator"));
  auto* padlock = jamb ? jamb->findChild<QWidget*>(QStringLiteral("padlock")) : nullptr;
  return jamb && !(padlock && padlock->isVisibleTo(jamb)) && !shownNamed(window, QStringLiteral("loginModal"));
}

// From the member's frame: the CBT landing page (the desktop frame has no entry for it), its JAMB
// card, English with `subjects` in practice mode, the instruction page's "Proceed to Test", and
// the system user's name and password typed into the sheet that asks for them; the caller presses
// the sheet's `loginButton`, which starts the exam.
inline bool setUpJambPractice(QWidget* window, const QStringList& subjects, const QString& user,
                              const QString& password, int wait) {
  AppRouter* router = program_steps::programRouter(window);
  if (!router) return false;
  router->pushNamed(QStringLiteral("test"));
  if (!clickNamed(window, QStringLiteral("simulatorCard_jamb"), wait)) return false;
  if (!QTest::qWaitFor([&] { return shownNamed(window, QStringLiteral("jambSimulatorPage")) != nullptr; }, wait))
    return false;
  for (const QString& subject : subjects) {
    if (!clickNamed(window, QStringLiteral("subjectSlot"), wait)) return false;
    QWidget* pill = nullptr;
    const bool offered = QTest::qWaitFor(
        [&] {
          pill = nullptr;
          QWidget* sheet = shownNamed(window, QStringLiteral("subjectModal"));
          if (sheet)
            for (QWidget* candidate : sheet->findChildren<QWidget*>(QStringLiteral("subjectPill")))
              if (candidate->isVisible() && showsLabel(candidate, subject)) pill = candidate;
          return pill != nullptr;
        },
        wait);
    if (!offered) return false;
    QTest::mouseClick(pill, Qt::LeftButton, {}, pill->rect().center());
    if (!QTest::qWaitFor([&] { return !shownNamed(window, QStringLiteral("subjectModal")); }, wait)) return false;
  }
  if (!clickNamed(window, QStringLiteral("practiceTile"), wait) ||
      !clickNamed(window, QStringLiteral("proceedButton"), wait))
    return false;
  QWidget* instructions = nullptr;
  if (!QTest::qWaitFor([&] { return (instructions = shownNamed(window, QStringLiteral("jambInstructionPage"))); },
                       wait))
    return false;
  if (!clickNamed(instructions, QStringLiteral("proceedToTestButton"), wait)) return false;
  QWidget* sheet = nullptr;
  if (!QTest::qWaitFor([&] { return (sheet = shownNamed(window, QStringLiteral("loginToSystemUserModal"))); }, wait))
    return false;
  return typeInto(sheet, QStringLiteral("usernameField"), user) &&
         typeInto(sheet, QStringLiteral("passwordField"), password);
}

// The exam page shows its first question, the loading sheet gone.
inline bool examOnShow(QWidget* window) {
  QWidget* page = shownNamed(window, QStringLiteral("ExamQuestionPageDesktop"));
  QWidget* card = page ? shownNamed(page, QStringLiteral("questionExamCard")) : nullptr;
  return card && card->height() > 0 && !shownNamed(window, QStringLiteral("questionLoadingModal"));
}

// Clicks the first option of the question on show and waits for the exam to count it.
inline bool answerFirstOption(QWidget* window, int wait) {
  std::shared_ptr<ExamCubitCubit> exam = examHolder(window);
  if (!exam || !exam->exam()) return false;
  const int before = exam->exam()->attempted();
  QWidget* card = shownNamed(window, QStringLiteral("questionExamCard"));
  QWidget* option = nullptr;
  if (card)
    for (QWidget* row : card->findChildren<QWidget*>())
      if (!option && row->isVisible() && qstrcmp(row->metaObject()->className(), "ExamOptionRow") == 0) option = row;
  if (!option) return false;
  QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
  const bool counted = QTest::qWaitFor([&] { return exam->exam() && exam->exam()->attempted() == before + 1; }, wait);
  return counted;
}

// Opens the submit sheet from the exam page's "Submit"; the caller presses its `submitTestButton`.
inline bool openSubmitSheet(QWidget* window, int wait) {
  QWidget* page = shownNamed(window, QStringLiteral("ExamQuestionPageDesktop"));
  if (!page || !clickNamed(page, QStringLiteral("submitButton"), wait)) return false;
  const bool sheetShown =
      QTest::qWaitFor([&] { return shownNamed(window, QStringLiteral("submitModal")) != nullptr; }, wait);
  return sheetShown;
}

// The result page of the exam just submitted shows its JAMB score.
inline bool resultOnShow(QWidget* window) {
  AppRouter* router = program_steps::programRouter(window);
  return router && router->currentLocation() == QLatin1String("/test/exam-performance/0") &&
         shownNamed(window, QStringLiteral("jambScore"));
}

}  // namespace exam_steps
