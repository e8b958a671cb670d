// The whole program in-process: the runner's start-up and message loop, the engine loading
// data/app.so, the plug-ins and the application's start. A screenshot of the first screen is
// saved under the build folder for people to look at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include "e2e_support.h"
#include "program_once.h"
#include "runner.h"
#include "support/test_paths.h"

namespace startup_e2e_test {

QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == QLatin1String("Kelvora CBT 5")) return widget;
  }
  return nullptr;
}

TEST(Startup, OneMaximisedWindowShowsTheApplicationAndClosingItEndsWithZero) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // The runner finds data/app.so beside the executable: this test lives in the build folder.
  ASSERT_TRUE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath("data/app.so")));
  QDir(QString::fromUtf8(buildFolder())).mkpath(QStringLiteral("screenshots"));

  int windows = 0;
  bool sawApplication = false;
  QTimer watcher;
  watcher.setInterval(50);
  // A start that takes longer is a hang, however busy the machine.
  const QDeadlineTimer hang(e2e::kLongWait);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* window = mainWindow();
    const bool ready = window && window->isVisible() && window->isMaximized() &&
                       window->findChild<QWidget*>(QStringLiteral("MainApp"));
    if (ready || hang.hasExpired()) {
      watcher.stop();
      windows = 0;
      for (QWidget* widget : QApplication::topLevelWidgets()) windows += widget->isVisible() ? 1 : 0;
      sawApplication = ready;
      if (window) {
        window->grab().save(QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/startup.png"));
        // As the user does: the close button.
        window->close();
      }
    }
  });
  watcher.start();

  const int exitCode = RunRunner();

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(sawApplication);
  EXPECT_EQ(windows, 1);
}

}  // namespace startup_e2e_test
