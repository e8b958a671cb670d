// A student on a slow disk (every flush to disk takes 100 ms, as on a busy school hard disk): a
// guest signs in from the sidebar's sheet, sets up a JAMB practice, signs the class's system user
// in, which starts the exam, answers the first question and submits. The window's thread asks for
// no flush through any of it (a flush there holds the window for as long as the disk takes), the
// program's other threads do the flushing, and the result page shows only once the exam's log is
// in the database file.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <optional>

#include "e2e_support.h"
#include "exam_steps.h"
#include "program_once.h"
#include "support/disk_flushes.h"

namespace slow_disk_e2e_test {

using namespace e2e;
using namespace exam_steps;

const QString kUser = QStringLiteral("tola");
const QString kPassword = QStringLiteral("exam-hall-7");

// The exam_log rows in the file as another reader finds them now; none while it cannot be read.
std::optional<int> loggedExams() {
  try {
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(5000);
    SQLite::Statement count(db, "SELECT COUNT(*) FROM exam_log");
    if (!count.executeStep()) return std::nullopt;
    return count.getColumn(0).getInt();
  } catch (const SQLite::Exception&) {
    return std::nullopt;
  }
}

class SlowDisk : public DemoServiceTest {
 protected:
  // The disk is fast again for the next case and for the window's close.
  void TearDown() override { disk_flushes::setDelay(std::chrono::milliseconds(0)); }
};

TEST_F(SlowDisk, SignInExamStartAndSubmitLeaveEveryFlushToOtherThreads) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  ASSERT_GT(createTolaSystemUser(kUser, kPassword), 0);
  disk_flushes::watchThisThread();
  disk_flushes::setDelay(std::chrono::milliseconds(100));
  bool submitted = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(fillMemberSignIn(window, QStringLiteral("ada"), QStringLiteral("demo1234"), kLongWait));
    ASSERT_TRUE(clickNamed(window, QStringLiteral("loginButton"), kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberSignedIn(window); }, kLongWait));
    const int afterSignIn = disk_flushes::onWatchedThread();

    ASSERT_TRUE(setUpJambPractice(
        window, {QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("Chemistry")}, kUser,
        kPassword, kWait));
    ASSERT_TRUE(
        clickNamed(shown(window, QStringLiteral("loginToSystemUserModal")), QStringLiteral("loginButton"), kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return examOnShow(window); }, kLongWait));
    const int afterStart = disk_flushes::onWatchedThread();

    ASSERT_TRUE(answerFirstOption(window, kWait));
    ASSERT_TRUE(openSubmitSheet(window, kWait));
    ASSERT_EQ(loggedExams(), 0);
    ASSERT_TRUE(clickNamed(shown(window, QStringLiteral("submitModal")), QStringLiteral("submitTestButton"), kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultOnShow(window); }, kLongWait));
    // What the result page tells of is on the disk as it shows.
    EXPECT_EQ(loggedExams(), 1);
    submitted = true;

    EXPECT_EQ(afterSignIn, 0) << "the start or the member's sign-in flushed on the window's thread";
    EXPECT_EQ(afterStart - afterSignIn, 0) << "the exam's start flushed on the window's thread";
    EXPECT_EQ(disk_flushes::onWatchedThread() - afterStart, 0) << "the submit flushed on the window's thread";
    // The counter sees the program's flushes: its other threads made them.
    EXPECT_GT(disk_flushes::elsewhere(), 0);
  });
  EXPECT_TRUE(submitted);
}

}  // namespace slow_disk_e2e_test
