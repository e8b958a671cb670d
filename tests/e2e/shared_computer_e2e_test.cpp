// One school computer, two students: Ada signs in with her member account and as her class's system
// user, then signs out; Tunde signs in with his own account. Nothing of the system user's session
// stays for him (the greeting, the exam's start), and the system user's history asks for that
// user's password.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "e2e_support.h"
#include "program_once.h"

namespace shared_computer_e2e_test {

using namespace e2e;

const QString kUser = QStringLiteral("tola");
const QString kPassword = QStringLiteral("exam-hall-7");

QString greeting(QWidget* window) {
  auto* label = qobject_cast<QLabel*>(shown(window, QStringLiteral("homeGreeting")));
  return label ? label->text() : QString();
}

class SharedComputer : public DemoServiceTest {};

TEST_F(SharedComputer, TheNextMemberInheritsNothingOfTheLastStudentsSystemUser) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  ASSERT_GT(createTolaSystemUser(kUser, kPassword), 0);
  bool walked = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);

    // Ada signs in as the system user from its row.
    router->go(QStringLiteral("/system-users"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginUserAction")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    typeInSheet(shown(window, QStringLiteral("loginToSystemUserModal")), "passwordField", kPassword);
    ASSERT_TRUE(clickWhenShown(shown(window, QStringLiteral("loginToSystemUserModal")), QStringLiteral("loginButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    router->go(QStringLiteral("/main/0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return greeting(window).contains(QStringLiteral("Tola")); }, kWait))
        << greeting(window).toStdString();

    // She signs out of her member account; Tunde signs in with his own, code first.
    nextMemberSignsIn(window, router);
    if (HasFatalFailure()) return;
    router->go(QStringLiteral("/main/0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !greeting(window).isEmpty(); }, kWait));
    EXPECT_FALSE(greeting(window).contains(QStringLiteral("Tola"))) << greeting(window).toStdString();
    screenshot(window, "shared-computer-next-member.png");

    // Tola's history is Tola's: the row asks for Tola's password.
    router->go(QStringLiteral("/system-users"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("examHistoryAction")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("systemUserPasswordModal")); }, kWait));
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(shown(window, QStringLiteral("systemUserExamHistoryPage")), nullptr);
    screenshot(window, "shared-computer-history-asks-password.png");
    walked = true;
  });
  EXPECT_TRUE(walked);
}

}  // namespace shared_computer_e2e_test
