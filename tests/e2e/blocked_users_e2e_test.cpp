// The blocked-members page in the whole application against the demo service: the signed-in demo
// member opens it, finds the three members blocked before, unblocks one and sees the list read
// again with one fewer. Light and dark are saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/block_routes.h"
#include "fake_service/demo_routes.h"
#include "program_once.h"
#include "runner.h"

namespace blocked_users_e2e_test {

using namespace e2e;

// Hidden rows are left out because findChildren returns children whether or not they are on show.
int shownRows(QWidget* window) {
  int rows = 0;
  for (QWidget* row : window->findChildren<QWidget*>(QStringLiteral("blockedRow")))
    if (row->isVisible()) ++rows;
  return rows;
}

// With no badge on show this gives an empty string, so a wait that compares the text keeps polling
// instead of reading through null.
QString badgeText(QWidget* window) {
  auto* badge = qobject_cast<QLabel*>(shown(window, QStringLiteral("blockedCountBadge")));
  return badge ? badge->text() : QString();
}

class BlockedUsers : public DemoServiceTest {
 protected:
  // The base class, and service_ with it, is constructed before this member, so the reference is
  // valid here.
  BlockRoutes blocks_{service_};
};

TEST_F(BlockedUsers, TheDemoMemberUnblocksOneAndTheListIsReadAgain) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  // An ASSERT inside the lambda returns from the lambda alone, so this flag tells the test body
  // whether the steps got through.
  bool unblocked = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->pushNamed(QStringLiteral("account-settings-users"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownRows(window) == 3; }, kWait));
    EXPECT_EQ(badgeText(window), QStringLiteral("3"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("blocked-users-e2e.png"));

    QWidget* first = shownWith(window, QStringLiteral("blockedRow"), QStringLiteral("Funke Alabi"));
    ASSERT_NE(first, nullptr);
    // Searched inside the found row, since each row may hold a button of this name.
    auto* button = qobject_cast<QAbstractButton*>(shown(first, QStringLiteral("unblockButton")));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Rows and badge are polled together, so a moment when just one of them has changed does not
    // end the wait.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownRows(window) == 2 && badgeText(window) == QStringLiteral("2"); }, kWait));
    // Comparing the whole list catches a second request as well as a wrong member; a body without
    // user_id adds an empty string and fails too.
    std::vector<std::string> unblocks;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == "POST" && request.path == "/api/members/v2/unblock")
        unblocks.push_back(demo_routes::formValue(request.body, "user_id").value_or(""));
    EXPECT_EQ(unblocks, std::vector<std::string>{"62"});
    QStringList names;
    for (QLabel* name : window->findChildren<QLabel*>(QStringLiteral("blockedName")))
      if (name->isVisible()) names << name->text();
    // Sorted so the check does not depend on the order in which the labels are found.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Gbemi Oyelaran", "Hassan Danjuma"}));
    unblocked = true;

    setLook(window, ThemeMode::dark);
    // A fatal failure in setLook ends that helper alone, so the lambda has to stop itself before
    // saving a picture in the wrong look.
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("blocked-users-e2e-dark.png"));
  });
  EXPECT_TRUE(unblocked);
}

}  // namespace blocked_users_e2e_test
