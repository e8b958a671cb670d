// The program started a second time for the same student while it runs: the second start brings
// the first window to the front and ends, instead of opening a second window that would write the
// same settings and database over the first one's (a cart line put in one window lost in the other).

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include "e2e_support.h"
#include "program_once.h"
#include "support/test_paths.h"

namespace second_start_e2e_test {

using namespace e2e;

class SecondStart : public DemoServiceTest {};

TEST_F(SecondStart, TheSecondStartBringsTheFirstWindowToTheFrontAndEnds) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  bool ended = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("desktopMainPage")) != nullptr; }, kLongWait));
    // The student puts the program aside, then starts it again from the desktop.
    window->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, kWait));
    QProcess again;
    again.setProgram(QDir(QString::fromUtf8(buildFolder())).filePath(QStringLiteral("kelvora")));
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start();
    ASSERT_TRUE(again.waitForStarted(kWait));
    // The second start ends of its own accord, with success; the first window is in front again.
    const bool finished = QTest::qWaitFor([&] { return again.state() == QProcess::NotRunning; }, kLongWait);
    if (!finished) {
      again.kill();
      ASSERT_TRUE(again.waitForFinished(kWait));
    }
    ASSERT_TRUE(finished) << "the second start opened a program of its own";
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(again.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized() && window->isVisible(); }, kWait))
        << "the first window stayed minimised";
    ended = true;
  });
  EXPECT_TRUE(ended);
}

}  // namespace second_start_e2e_test
