// A school computer that several students share. A student types a system account whose names run
// to thousands of characters: the System Users table, the home greeting and the exam's instruction
// page show them on one line each, elided, with every button of those pages in reach, in both looks
// and on the two smallest screens. Another student, in the middle of an exam, closes the window:
// the exam asks first, as its Quit does; "No Thanks" keeps the exam and its answers, "Quit" ends it
// and closes the window; with a sheet of the exam open it asks once, and its yes closes the window.
// A student signed in as her system user opens another's account and results with that student's
// password, and stays signed in: her next exam is filed under her.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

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
#include "features/system_user/presentation/cubit/system_user_cubit.h"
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
      // A page rebuilt for the new width brings its lower parts on later turns: the picture is of
      // the whole page.
      ASSERT_TRUE(settled(window));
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

// From the CBT landing page into a JAMB practice, signed in as the system user, with the first
// question answered by key; the exam page, or null (with a fatal failure) when it never came.
void startAndAnswerOne(QWidget* window, QWidget*& page, std::shared_ptr<ExamCubitCubit>& exam) {
  AppRouter* router = programRouter(window);
  ASSERT_NE(router, nullptr);
  setUpJambPractice(window, router);
  if (::testing::Test::HasFatalFailure()) return;
  // "Proceed to Test" asks for the system account, then the exam starts.
  ASSERT_TRUE(clickText(window, QStringLiteral("Proceed to Test")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
  QWidget* login = shown(window, QStringLiteral("loginToSystemUserModal"));
  typeInSheet(login, "usernameField", kUser);
  typeInSheet(login, "passwordField", kPassword);
  ASSERT_TRUE(clickText(login, QStringLiteral("Login")));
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
    QWidget* page = nullptr;
    startAndAnswerOne(window, page, exam);
    if (HasFatalFailure()) return;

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

// How many quit questions are on show: closing asks once, however often it is pressed.
int questionsOnShow(QWidget* window) {
  int count = 0;
  for (QWidget* sheet : window->findChildren<QWidget*>(QStringLiteral("quitConfirmModal")))
    if (sheet->isVisible()) ++count;
  return count;
}

// A sheet of the exam is open when the student closes the window: the calculator, then the exam's
// own Quit question. Closing asks once over the calculator, and "No Thanks" keeps the exam; with
// the Quit question on show, closing (twice) adds no second question, and its "Quit" then ends
// the exam and closes the window, as the close asked.
TEST_F(SchoolComputer, ClosingWithASheetOpenAsksOnceAndItsYesClosesTheWindow) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  ASSERT_GT(createTolaSystemUser(kUser, kPassword), 0);
  bool walked = false;
  std::shared_ptr<ExamCubitCubit> exam;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    QWidget* page = nullptr;
    startAndAnswerOne(window, page, exam);
    if (HasFatalFailure()) return;
    QPointer<QWidget> open(window);

    // The calculator is open: closing asks over it, once however often it is pressed.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("calculatorButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("calculatorModal")); }, kWait));
    ASSERT_TRUE(settled(window));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open || asks(open); }, kWait))
        << "the close over the calculator went unheard";
    ASSERT_TRUE(open && open->isVisible());
    window->close();
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(open && open->isVisible());
    EXPECT_EQ(questionsOnShow(window), 1);
    screenshot(window, "school-computer-e2e-close-over-calculator.png");
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("quitConfirmModal")), QStringLiteral("No Thanks")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("quitConfirmModal")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(open && open->isVisible());
    ASSERT_NE(exam->exam(), nullptr);
    EXPECT_EQ(exam->exam()->examState, ExamState::started);
    if (shown(window, QStringLiteral("calculatorModal"))) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("calculatorModal")); }, kWait));
    ASSERT_TRUE(settled(window));

    // The exam's own Quit question is on show: closing is heard, asks no second question, and
    // the question's "Quit" ends the exam and closes the window.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("quitButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks(window); }, kWait));
    ASSERT_TRUE(settled(window));
    window->close();
    window->close();
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(open && open->isVisible());
    EXPECT_EQ(questionsOnShow(window), 1);
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("quitConfirmModal")), QStringLiteral("Quit")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, kWait))
        << "the close pressed while Quit asked went unheard: the window stayed open";
    walked = true;
  });
  EXPECT_TRUE(walked);
  ASSERT_NE(exam, nullptr);
  EXPECT_TRUE(!exam->exam() || exam->exam()->examState != ExamState::started) << "the exam was left running";
}

INSTANTIATE_TEST_SUITE_P(Looks, ClosingInAnExam, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

// Ada sits at the shared computer, signed in as her system user. Each of Bisi's row actions asks
// Bisi's password in a sheet that says what it is for, and Bisi gives it: what she asked for opens
// (or, for Delete, the confirmation, answered Cancel or Delete), and Ada stays signed in. Ada's next
// exam starts without a sign-in and is filed under Ada.
enum class BisiAction { edit, examHistory, savedQuestions, deleteThenCancel, deleteThenDelete };

struct GateRow {
  BisiAction action;
  const char* icon;     // the row icon's tooltip
  const char* purpose;  // what the sheet says the password is for
  const char* name;
};

void PrintTo(const GateRow& row, std::ostream* out) { *out << row.name; }

class SharedGate : public SchoolComputer, public ::testing::WithParamInterface<GateRow> {};

// The system user's id, made as the create sheet makes it.
qint64 createSystemUser(const QString& first, const QString& username, const QString& password) {
  LocalSystemUserDatasourcesImpl store(std::make_shared<Database>(connect(databasePath())));
  return awaitTask(store.createSystemUser(first, QStringLiteral("Okafor"), username, password));
}

// The icon of `username`'s row in the System Users table with that tooltip; null when not shown.
QWidget* rowIcon(QWidget* window, const QString& username, const QString& tooltip) {
  auto* table = qobject_cast<QTableWidget*>(shown(window, QStringLiteral("systemUsersTable")));
  if (!table) return nullptr;
  for (int row = 0; row < table->rowCount(); ++row) {
    if (!table->item(row, 2) || table->item(row, 2)->text() != isolatedName(username)) continue;
    for (auto* icon : table->cellWidget(row, 4)->findChildren<QToolButton*>())
      if (icon->isVisible() && icon->toolTip() == tooltip) return icon;
  }
  return nullptr;
}

QString statusOf(QWidget* window, const QString& username) {
  auto* table = qobject_cast<QTableWidget*>(shown(window, QStringLiteral("systemUsersTable")));
  if (!table) return QString();
  for (int row = 0; row < table->rowCount(); ++row)
    if (table->item(row, 2) && table->item(row, 2)->text() == isolatedName(username))
      if (auto* status = qobject_cast<QLabel*>(table->cellWidget(row, 3))) return status->text();
  return QString();
}

// The system user signed in now, by user name; empty when nobody is.
QString signedInName(QWidget* window) {
  auto cubit = programHolder<SystemUserCubit>(window);
  const SystemUserEntity* user = cubit ? signedInSystemUser(cubit->state()) : nullptr;
  return user ? user->username : QString();
}

std::vector<std::optional<qint64>> loggedSystemUsers() {
  std::vector<std::optional<qint64>> users;
  SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
  db.setBusyTimeout(5000);
  SQLite::Statement rows(db, "SELECT system_user_id FROM exam_log ORDER BY id");
  while (rows.executeStep())
    users.push_back(rows.getColumn(0).isNull() ? std::nullopt : std::optional<qint64>(rows.getColumn(0).getInt64()));
  return users;
}

TEST_P(SharedGate, BisisPasswordOpensHerThingsAndAdaStaysSignedIn) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const GateRow row = GetParam();
  storeDemoMemberSession();
  const qint64 ada = createSystemUser(QStringLiteral("Ada"), QStringLiteral("ada"), QStringLiteral("ada-pass-1"));
  const qint64 bisi = createSystemUser(QStringLiteral("Bisi"), QStringLiteral("bisi"), QStringLiteral("bisi-pass-2"));
  ASSERT_GT(ada, 0);
  ASSERT_GT(bisi, 0);
  bool walked = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);

    // Ada signs in from her row.
    router->go(QStringLiteral("/system-users"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return rowIcon(window, QStringLiteral("ada"),
                         QStringLiteral("Login as ") + isolatedName(QStringLiteral("ada")));
        },
        kWait));
    ASSERT_TRUE(student_clicks::clickPlace(
        rowIcon(window, QStringLiteral("ada"), QStringLiteral("Login as ") + isolatedName(QStringLiteral("ada")))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    typeInSheet(shown(window, QStringLiteral("loginToSystemUserModal")), "passwordField", QStringLiteral("ada-pass-1"));
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("loginToSystemUserModal")), QStringLiteral("Login")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return signedInName(window) == QStringLiteral("ada"); }, kWait));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return statusOf(window, QStringLiteral("ada")) == QStringLiteral("Active"); }, kWait));
    ASSERT_TRUE(settled(window));

    // Bisi's action asks Bisi's password and says what for.
    const QString icon = QString::fromUtf8(row.icon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowIcon(window, QStringLiteral("bisi"), icon); }, kWait));
    ASSERT_TRUE(student_clicks::clickPlace(rowIcon(window, QStringLiteral("bisi"), icon)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("systemUserPasswordModal")); }, kWait))
        << "no sheet asked for Bisi's password";
    QWidget* prompt = shown(window, QStringLiteral("systemUserPasswordModal"));
    const QString title = QStringLiteral("Enter %1's password %2")
                              .arg(isolatedName(QStringLiteral("Bisi")), QString::fromUtf8(row.purpose));
    EXPECT_TRUE(student_clicks::textShown(prompt, title)) << "the sheet does not say what the password is for";
    ASSERT_TRUE(atRest(window));
    screenshot(window, QStringLiteral("school-computer-e2e-gate-%1.png").arg(QString::fromUtf8(row.name)));
    typeInSheet(prompt, "passwordField", QStringLiteral("bisi-pass-2"));
    ASSERT_TRUE(clickText(prompt, QStringLiteral("Continue")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("systemUserPasswordModal")); }, kWait));

    // What was asked for opens; the confirmation of a removal is answered.
    switch (row.action) {
      case BisiAction::edit:
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("editSystemUserModal")); }, kWait));
        break;
      case BisiAction::examHistory:
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("systemUserExamHistoryPage")); }, kWait));
        break;
      case BisiAction::savedQuestions:
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("systemUserSavedQuestions")); }, kWait));
        break;
      case BisiAction::deleteThenCancel:
      case BisiAction::deleteThenDelete: {
        ASSERT_TRUE(student_clicks::waitForText(window, QStringLiteral("Are you sure?")));
        const bool remove = row.action == BisiAction::deleteThenDelete;
        ASSERT_TRUE(clickText(window, remove ? QStringLiteral("Delete") : QStringLiteral("Cancel")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !student_clicks::textShown(window, QStringLiteral("Are you sure?")); },
                                    kWait));
        if (remove) {
          ASSERT_TRUE(QTest::qWaitFor(
              [&] {
                return statusOf(window, QStringLiteral("ada")) == QStringLiteral("Active") &&
                       statusOf(window, QStringLiteral("bisi")).isEmpty();
              },
              kWait))
              << "Bisi's row is still there";
        }
        break;
      }
    }
    ASSERT_TRUE(settled(window));
    EXPECT_FALSE(labelWith(window, [](const QString& text) {
      return text.contains(QStringLiteral("logged in as")) && text.contains(QStringLiteral("bisi"));
    })) << "giving Bisi's password signed her in";
    screenshot(window, QStringLiteral("school-computer-e2e-gate-%1-done.png").arg(QString::fromUtf8(row.name)));
    for (int i = 0; i < 5 && shown(window, QStringLiteral("overlaySheet")); ++i) {
      QWidget* sheet = shown(window, QStringLiteral("overlaySheet"));
      QTest::keyClick(sheet, Qt::Key_Escape);
      (void)QTest::qWaitFor([&] { return shown(window, QStringLiteral("overlaySheet")) != sheet; }, kWait);
    }
    ASSERT_FALSE(shown(window, QStringLiteral("overlaySheet")));

    // Ada is still the one signed in, in the holder and in the table.
    EXPECT_EQ(signedInName(window), QStringLiteral("ada"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return statusOf(window, QStringLiteral("ada")) == QStringLiteral("Active"); }, kWait));
    if (row.action != BisiAction::deleteThenDelete) {
      EXPECT_EQ(statusOf(window, QStringLiteral("bisi")), QStringLiteral("Inactive"));
    }

    // Her next exam starts with no sign-in and is filed under her.
    setUpJambPractice(window, router);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickText(window, QStringLiteral("Proceed to Test")));
    QWidget* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          page = shown(window, QStringLiteral("ExamQuestionPageDesktop"));
          return (page && !shown(window, QStringLiteral("questionLoadingModal"))) ||
                 shown(window, QStringLiteral("loginToSystemUserModal"));
        },
        kLongWait));
    ASSERT_FALSE(shown(window, QStringLiteral("loginToSystemUserModal")))
        << "Ada was signed out: the exam asks who sits it";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page; }, kWait));
    QTest::keyClick(page, Qt::Key_A);
    QTest::keyClick(page, Qt::Key_S);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("submitModal")); }, kWait));
    ASSERT_TRUE(settled(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return router->currentLocation() == QLatin1String("/test/exam-performance/0"); }, kWait));
    walked = true;
  });
  EXPECT_TRUE(walked);
  EXPECT_EQ(loggedSystemUsers(), (std::vector<std::optional<qint64>>{ada})) << "the exam was not filed under Ada";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SharedGate,
    ::testing::Values(GateRow{BisiAction::edit, "Edit User", "to edit this account", "Edit"},
                      GateRow{BisiAction::examHistory, "View Exam History", "to see this account's exam history",
                              "ExamHistory"},
                      GateRow{BisiAction::savedQuestions, "View Saved Questions",
                              "to see this account's saved questions", "SavedQuestions"},
                      GateRow{BisiAction::deleteThenCancel, "Delete User", "to delete this account", "DeleteCancel"},
                      GateRow{BisiAction::deleteThenDelete, "Delete User", "to delete this account", "DeleteDelete"}),
    [](const ::testing::TestParamInfo<GateRow>& info) { return std::string(info.param.name); });

}  // namespace school_computer_e2e_test
