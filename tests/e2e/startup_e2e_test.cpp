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
#include <cstdlib>
#include <optional>

#include "core/theme/app_theme.h"
#include "e2e_support.h"
#include "program_once.h"
#include "runner.h"
#include "support/temp_dir.h"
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
  // A home of its own: the other start-up case runs beside it, and one data folder takes one copy.
  TestDir home;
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

// Watches the main window's first show and keeps what it looked like then.
class FirstShow : public QObject {
 public:
  std::optional<QColor> centre;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!centre && event->type() == QEvent::Show && widget && widget->isWindow() &&
        widget->windowTitle() == QLatin1String("Kelvora CBT 5")) {
      const QImage frame = widget->grab().toImage();
      centre = frame.pixelColor(frame.rect().center());
    }
    return QObject::eventFilter(watched, event);
  }
};

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
         std::abs(a.blue() - b.blue()) <= 12;
}

TEST(Startup, TheWindowShowsTheSplashsColoursFromItsFirstFrame) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // A home of its own: the other start-up case runs beside it, and one data folder takes one copy.
  TestDir home;
  FirstShow firstShow;
  qApp->installEventFilter(&firstShow);
  bool started = false;
  QTimer watcher;
  watcher.setInterval(50);
  const QDeadlineTimer hang(e2e::kLongWait);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* window = mainWindow();
    started = window && window->isVisible() && window->findChild<QWidget*>(QStringLiteral("MainApp"));
    if (started || hang.hasExpired()) {
      watcher.stop();
      if (window) window->close();
    }
  });
  watcher.start();

  EXPECT_EQ(RunRunner(), 0);
  qApp->removeEventFilter(&firstShow);

  ASSERT_TRUE(started);
  ASSERT_TRUE(firstShow.centre.has_value()) << "the window never showed";
  // The middle of the splash's brand gradient, not the window's grey.
  const QColor middle = AppTheme::colours(false).roles.splashMiddle;
  EXPECT_TRUE(near(*firstShow.centre, middle))
      << firstShow.centre->name().toStdString() << " where the splash has " << middle.name().toStdString();
}

}  // namespace startup_e2e_test
