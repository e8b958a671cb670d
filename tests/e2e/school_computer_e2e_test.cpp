// A school computer that several students share. A student types a system account whose names run
// to thousands of characters: the System Users table, the home greeting and the exam's instruction
// page show them on one line each, elided, with every button of those pages in reach, in both looks
// and on the two smallest screens. Another student, in the middle of an exam, closes the window:
// the exam asks first, as its Quit does; "No Thanks" keeps the exam and its answers, "Quit" ends it
// and closes the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/utils/member_text.h"
#include "e2e_support.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "program_once.h"
#include "student_clicks.h"

namespace school_computer_e2e_test {

using namespace e2e;
using student_clicks::clickText;
using student_clicks::onScreen;

const QString kUser = QStringLiteral("tola");
const QString kPassword = QStringLiteral("exam-hall-7");
const QStringList kPicked = {QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("Chemistry")};

// `word` over and over to `length` characters, with no space to break a line at.
QString runOf(const QString& word, int length) { return word.repeated(length / word.size() + 1).left(length); }

// The control is on screen and a click at its middle reaches it (nothing covers it).
bool inReach(QWidget* control) {
  if (!onScreen(control)) return false;
  QWidget* hit = student_clicks::hitAt(control);
  return hit && (hit == control || control->isAncestorOf(hit) || hit->isAncestorOf(control));
}

// The exam's quit question is on show.
bool asks(QWidget* window) {
  QWidget* sheet = shown(window, QStringLiteral("quitConfirmModal"));
  return sheet && student_clicks::textShown(sheet, QStringLiteral("Are you sure ?"));
}

// Type identity across the two copies holds: the providers are keyed by type name.
std::shared_ptr<ExamCubitCubit> examHolder(QWidget* window) {
  auto* scope = programWidget<ProviderScope>(window, "ProviderScope");
  return scope ? std::static_pointer_cast<ExamCubitCubit>(scope->find(typeid(ExamCubitCubit))) : nullptr;
}

// The screen at 1280 x 720 and at 1024 x 600 (the smallest screen the class has), in the light
// look and then the dark one, each as `<name>-<width>x<height>-<look>.png`, each checked by
// `check`; left light at the design size. `reopen`, when given, opens the page again after the
// look changed, for a page that takes the look when it is built; `inView` names the widget each
// picture shows.
void shootSizesAndLooks(QWidget* window, const QString& name, const std::function<void()>& check = {},
                        const std::function<void()>& reopen = {}, const QString& inView = {}) {
  for (const ThemeMode look : {ThemeMode::light, ThemeMode::dark}) {
    setLook(window, look);
    // As the student waits for a page's spinner to go.
    const auto spinnerGone = [&] { return !shown(window, QStringLiteral("loadingOverlay")); };
    ASSERT_TRUE(QTest::qWaitFor(spinnerGone, kWait));
    if (reopen && look == ThemeMode::dark) reopen();
    if (::testing::Test::HasFatalFailure()) return;
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
      atSize(window, size);
      ASSERT_TRUE(QTest::qWaitFor(spinnerGone, kWait));
      // The part of the page the picture is about, scrolled into sight as the student scrolls.
      if (QWidget* about = inView.isEmpty() ? nullptr : shown(window, inView)) student_clicks::scrollToSee(about);
      const QString shot = QStringLiteral("%1-%2x%3-%4.png")
                               .arg(name)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(look == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
      SCOPED_TRACE(shot.toStdString());
      screenshot(window, shot);
      if (check) check();
    }
  }
  setLook(window, ThemeMode::light);
  atDesignSize(window);
}

// From the CBT landing page to the JAMB instruction page: three subjects and the practice mode.
void setUpJambPractice(QWidget* window, AppRouter* router) {
  // The desktop frame has no entry for the landing page.
  router->pushNamed(QStringLiteral("test"));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("simulatorCard_jamb")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambSimulatorPage")); }, kWait));
  for (const QString& subject : kPicked) {
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("subjectSlot"))) << subject.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, QStringLiteral("subjectPill"), subject); }, kWait));
    ASSERT_TRUE(student_clicks::clickPlace(shownWith(window, QStringLiteral("subjectPill"), subject)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("subjectModal")); }, kWait));
  }
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("practiceTile")));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambInstructionPage")); }, kWait));
}

class SchoolComputer : public DemoServiceTest {};

// The student types the whole of each name (the field takes it); the names show on one line each.
TEST_F(SchoolComputer, ALongSystemUserNameKeepsToOneLineAndEveryButtonInReach) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // Markup typed as a name is a name, not a heading.
  const QString first = QStringLiteral("<h1><u>Big</u></h1>") + runOf(QStringLiteral("Oluwatobiloba"), 2790);
  const QString last = runOf(QStringLiteral(" Adeyemi-Okonkwo"), 2809);
  const QString username = runOf(QStringLiteral("tolu"), 2809);
  runAsMember([&](QWidget* window, AppRouter* router) {
    // The top bar's "System Users", then "Create User".
    ASSERT_TRUE(clickText(window, QStringLiteral("System Users")));
    ASSERT_TRUE(clickText(window, QStringLiteral("Create User")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("createSystemUserModal")); }, kWait));
    QWidget* create = shown(window, QStringLiteral("createSystemUserModal"));
    typeInSheet(create, "firstNameField", first);
    typeInSheet(create, "lastNameField", last);
    typeInSheet(create, "usernameField", username);
    typeInSheet(create, "passwordField", kPassword);
    typeInSheet(create, "confirmPasswordField", kPassword);
    ASSERT_TRUE(clickText(create, QStringLiteral("Create User")));
    // The sign-in sheet follows the creation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    QWidget* login = shown(window, QStringLiteral("loginToSystemUserModal"));
    typeInSheet(login, "usernameField", username);
    typeInSheet(login, "passwordField", kPassword);
    ASSERT_TRUE(clickText(login, QStringLiteral("Login")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    // The sign-in's snack bar names the account within its line.
    auto* snack = qobject_cast<QLabel*>(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("snackBar")) != nullptr; }, kWait)
            ? shown(window, QStringLiteral("snackBar"))->findChild<QLabel*>()
            : nullptr);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), QStringLiteral("You are now logged in as ") + username.left(24) + QStringLiteral("… "));
    screenshot(window, QStringLiteral("school-computer-e2e-signed-in.png"));

    // The table: each name within its column, elided, the row's actions in reach.
    QTableWidget* table = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          table = qobject_cast<QTableWidget*>(shown(window, QStringLiteral("systemUsersTable")));
          return table && table->rowCount() == 1 && shown(table, QStringLiteral("activeStatus"));
        },
        kWait));
    // The snack bar of the sign-in is not what the pictures are of.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("snackBar")); }, kLongWait));
    shootSizesAndLooks(window, QStringLiteral("school-computer-e2e-system-users"), [&] {
      table = qobject_cast<QTableWidget*>(shown(window, QStringLiteral("systemUsersTable")));
      ASSERT_NE(table, nullptr);
      EXPECT_FALSE(table->wordWrap());
      EXPECT_EQ(table->textElideMode(), Qt::ElideRight);
      const QFontMetrics metrics(table->font());
      for (int column = 0; column < 3; ++column) {
        // Narrower than its name: the name shows elided, whole in its tooltip.
        EXPECT_LT(table->columnWidth(column), metrics.horizontalAdvance(table->item(0, column)->text())) << column;
        EXPECT_EQ(table->item(0, column)->toolTip(), plainToolTip(table->item(0, column)->text())) << column;
      }
      EXPECT_TRUE(table->item(0, 0)->text().startsWith(QStringLiteral("<h1><u>Big</u></h1>Oluwatobiloba")));
      // The row's actions in sight without scrolling sideways.
      EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
      for (auto* action : table->cellWidget(0, 4)->findChildren<QToolButton*>()) {
        student_clicks::scrollToSee(action);
        table->scrollTo(table->model()->index(0, 4));
        EXPECT_TRUE(inReach(action)) << action->toolTip().left(40).toStdString();
      }
    });

    // The home page greets the student on one line; the JAMB card and both "Edit" buttons stay in
    // the window.
    ASSERT_TRUE(tapSidebarEntry(window, QStringLiteral("Home")));
    QLabel* greeting = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          greeting = qobject_cast<QLabel*>(shown(window, QStringLiteral("homeGreeting")));
          return greeting && greeting->text().contains(QStringLiteral("Hello, <h1><u>big</u></h1>oluwatobiloba"));
        },
        kWait))
        << (greeting ? greeting->text().left(40).toStdString() : std::string("no greeting"));
    shootSizesAndLooks(window, QStringLiteral("school-computer-e2e-home"), [&] {
      greeting = qobject_cast<QLabel*>(shown(window, QStringLiteral("homeGreeting")));
      ASSERT_NE(greeting, nullptr);
      EXPECT_FALSE(greeting->text().contains(QLatin1Char('\n')));
      EXPECT_TRUE(greeting->text().endsWith(QStringLiteral("…")));
      EXPECT_LE(greeting->mapTo(window, greeting->rect().topRight()).x(), window->width());
      QWidget* jamb = shown(window, QStringLiteral("simulatorCard_jamb"));
      ASSERT_NE(jamb, nullptr);
      student_clicks::scrollToSee(jamb);
      EXPECT_TRUE(inReach(jamb));
      int edits = 0;
      for (auto* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == QStringLiteral("Edit")) {
          ++edits;
          student_clicks::scrollToSee(label);
          EXPECT_TRUE(inReach(label)) << "an Edit out of reach";
        }
      for (auto* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == QStringLiteral("Edit")) {
          ++edits;
          student_clicks::scrollToSee(button);
          EXPECT_TRUE(inReach(button)) << "an Edit out of reach";
        }
      EXPECT_EQ(edits, 2);
    });

    // The instruction page's card: the names as typed, on a line each; its buttons in reach.
    setUpJambPractice(window, router);
    if (HasFatalFailure()) return;
    QWidget* page = shown(window, QStringLiteral("jambInstructionPage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, QStringLiteral("userCard")); }, kWait));
    auto* title = qobject_cast<QLabel*>(shown(page, QStringLiteral("userCardTitle")));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_TRUE(title->text().contains(QStringLiteral("<h1><u>Big</u></h1>Oluwatobiloba")))
        << title->text().left(40).toStdString();
    // The instruction page takes its look when it is built: "Edit Selections" and "Proceed" again.
    const auto reopen = [&] {
      ASSERT_TRUE(clickText(window, QStringLiteral("Edit Selections")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("jambInstructionPage")); }, kWait));
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("userCard")); }, kWait));
    };
    shootSizesAndLooks(
        window, QStringLiteral("school-computer-e2e-instructions"),
        [&] {
          // As the student waits for the busy ring to go before reaching for a button.
          ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("loadingOverlay")); }, kWait));
          QWidget* card = shown(window, QStringLiteral("userCard"));
          ASSERT_NE(card, nullptr);
          for (const char* name : {"userCardTitle", "userCardUsername"}) {
            auto* label = qobject_cast<QLabel*>(shown(card, QLatin1String(name)));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_FALSE(label->text().contains(QLatin1Char('\n'))) << name;
            EXPECT_TRUE(label->text().endsWith(QStringLiteral("…"))) << name;
            EXPECT_LE(label->width(), card->width()) << name;
          }
          for (const QString& text : {QStringLiteral("Proceed to Test"), QStringLiteral("Edit Selections"),
                                      QStringLiteral("change Account")}) {
            QWidget* control = student_clicks::textShown(window, text);
            ASSERT_NE(control, nullptr) << text.toStdString();
            student_clicks::scrollToSee(control);
            QWidget* hit = student_clicks::hitAt(control);
            EXPECT_TRUE(inReach(control)) << text.toStdString() << " is out of reach; a click there reaches "
                                          << (hit ? hit->objectName().toStdString() : "nothing");
          }
        },
        reopen, QStringLiteral("userCard"));
  });
}

// Closing the window is no way out of an exam that the student did not mean to lose. In each look
// (the program started in it, as the exam page takes its look when it opens).
class ClosingInAnExam : public SchoolComputer, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingInAnExam, ClosingTheWindowAsksAsQuitDoes) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const bool dark = GetParam();
  storeDemoMemberSession();
  ASSERT_GT(createTolaSystemUser(kUser, kPassword), 0);
  if (dark) storeDarkLook();
  bool walked = false;
  std::shared_ptr<ExamCubitCubit> exam;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    if (dark) {
      ASSERT_TRUE(darkLookShown(window));
    }
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    setUpJambPractice(window, router);
    if (HasFatalFailure()) return;

    // "Proceed to Test" asks for the system account, then the exam starts.
    ASSERT_TRUE(clickText(window, QStringLiteral("Proceed to Test")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    QWidget* login = shown(window, QStringLiteral("loginToSystemUserModal"));
    typeInSheet(login, "usernameField", kUser);
    typeInSheet(login, "passwordField", kPassword);
    ASSERT_TRUE(clickText(login, QStringLiteral("Login")));
    QWidget* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          page = shown(window, QStringLiteral("ExamQuestionPageDesktop"));
          return page && !shown(window, QStringLiteral("questionLoadingModal"));
        },
        kLongWait));
    exam = examHolder(window);
    ASSERT_NE(exam, nullptr);
    ASSERT_NE(exam->exam(), nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page; }, kWait));
    QTest::keyClick(page, Qt::Key_A);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exam->exam()->attempted() == 1; }, kWait));

    // The window's close button: the window stays, and the exam asks as its Quit does.
    QPointer<QWidget> open(window);
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open || asks(open); }, kWait));
    ASSERT_TRUE(open) << "the window closed in the middle of the exam, and the exam with it";
    ASSERT_TRUE(open->isVisible());
    const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
      atSize(window, size);
      screenshot(
          window,
          QStringLiteral("school-computer-e2e-close-asks-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(look));
    }
    atDesignSize(window);

    // "No Thanks": the window and the exam stay, the answer with them.
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("quitConfirmModal")), QStringLiteral("No Thanks")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("quitConfirmModal")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(open && open->isVisible());
    EXPECT_EQ(shown(window, QStringLiteral("ExamQuestionPageDesktop")), page);
    ASSERT_NE(exam->exam(), nullptr);
    EXPECT_EQ(exam->exam()->examState, ExamState::started);
    EXPECT_EQ(exam->exam()->attempted(), 1);

    // Closing again, then "Quit": the exam ends as Quit ends it, and the window closes.
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open || asks(open); }, kWait));
    ASSERT_TRUE(open);
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("quitConfirmModal")), QStringLiteral("Quit")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, kWait)) << "the window stayed open";
    walked = true;
  });
  EXPECT_TRUE(walked);
  ASSERT_NE(exam, nullptr);
  EXPECT_TRUE(!exam->exam() || exam->exam()->examState != ExamState::started) << "the exam was left running";
}

INSTANTIATE_TEST_SUITE_P(Looks, ClosingInAnExam, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace school_computer_e2e_test
