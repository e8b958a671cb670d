#include "shell/startup/app_startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent>
#include <memory>

#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/platform/platform_channels.h"
#include "core/platform/platform_registrations.h"
#include "core/utils/future_result.h"
#include "support/await.h"
#include "support/captured_messages.h"
#include "support/temp_dir.h"
#include "window_manager/window_manager_plugin.h"

namespace app_startup_test {

// Passes every call to the real plug-in and keeps the order of the methods.
class RecordingMessenger : public ChannelMessenger {
 public:
  QCoro::Task<MethodResult> invokeMethod(QString channel, MethodCall call) override {
    methods << call.method;
    co_return co_await ChannelMessenger::invokeMethod(std::move(channel), std::move(call));
  }
  QStringList methods;
};

class TestRegistrar : public PluginRegistrar {
 public:
  TestRegistrar(Messenger* messenger, QWidget* view) : messenger_(messenger), view_(view) {}
  Messenger* messenger() override { return messenger_; }
  QWidget* view() override { return view_; }

 private:
  Messenger* messenger_;
  QWidget* view_;
};

TEST(WindowOptions, WindowEndsRestoredSizedThenMaximisedFromAnyStartState) {
  struct Row {
    const char* name;
    Qt::WindowStates start;
    QStringList extraSteps;
  };
  const Row rows[] = {
      {"normal", Qt::WindowNoState, {}},
      {"minimised", Qt::WindowMinimized, {"restore"}},
      {"maximised", Qt::WindowMaximized, {"unmaximize"}},
      {"full screen", Qt::WindowFullScreen, {"setFullScreen"}},
  };
  for (const Row& row : rows) {
    QMainWindow window;
    auto* view = new QWidget;
    window.setCentralWidget(view);
    window.resize(640, 480);
    window.setWindowState(row.start);
    RecordingMessenger messenger;
    TestRegistrar registrar(&messenger, view);
    WindowManagerPluginRegisterWithRegistrar(&registrar);
    setPlatformMessenger(&messenger);

    awaitTask(applyWindowOptions());

    EXPECT_EQ(window.windowState(), Qt::WindowMaximized) << row.name;
    EXPECT_TRUE(window.isVisible()) << row.name;
    // 1200 by 800 where the screen's free area takes it; cut to that area, its frame (a few pixels,
    // where the window has one yet) left room for, where it does not.
    const QSize normal = window.normalGeometry().size();
    const QSize free = window.screen()->availableGeometry().size();
    EXPECT_TRUE(normal.width() == 1200 || (normal.width() <= free.width() && normal.width() >= free.width() - 8))
        << row.name << " " << normal.width();
    EXPECT_TRUE(normal.height() == 800 || (normal.height() <= free.height() && normal.height() >= free.height() - 8))
        << row.name << " " << normal.height();
    // The restoring step runs only for its start state, and always before the size is set.
    for (const QString& step : row.extraSteps) {
      EXPECT_LT(messenger.methods.indexOf(step), messenger.methods.indexOf("setSize")) << row.name;
    }
    const QStringList tail = messenger.methods.mid(messenger.methods.indexOf("setSize"));
    EXPECT_EQ(tail, QStringList({"setSize", "setFullScreen", "setBackgroundColor", "setSkipTaskbar", "show", "focus",
                                 "maximize"}))
        << row.name;
    setPlatformMessenger(nullptr);
  }
}

TEST(DataFolder, IsCreatedWithParentsOnceAndAnExistingOneIsLeftAlone) {
  TestDir dir;
  const QString folder = QDir(dir.path()).filePath("Users/Public/KelvoraData");
  ASSERT_TRUE(createKelvoraDataFolder(folder));
  ASSERT_TRUE(QDir(folder).exists());
  QFile marker(QDir(folder).filePath("kept.txt"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.write("x");
  marker.close();
  EXPECT_TRUE(createKelvoraDataFolder(folder));
  EXPECT_TRUE(QFile::exists(marker.fileName()));
}

TEST(PlatformRegistrations, AFailingServiceOnlyWarnsAndTheOthersStillRun) {
  QStringList ran;
  std::vector<PlatformRegistration> registrations = {
      {"first", [&] { ran << "first"; }},
      {"broken", [&] { throw std::runtime_error("missing"); }},
      {"last", [&] { ran << "last"; }},
  };
  EXPECT_EQ(registerPlatformServices(registrations), 1);
  EXPECT_EQ(ran, QStringList({"first", "last"}));
  // Without the plug-ins' channels, the services that need them fail but start-up goes on.
  ChannelMessenger empty;
  setPlatformMessenger(&empty);
  EXPECT_EQ(registerPlatformServices(), 6);
  setPlatformMessenger(nullptr);
}

struct Holder {
  int id;
};

TEST(ProviderScope, BuildsOnFirstReadAndSharesTheLocatorsSingleton) {
  ServiceLocator locator;
  int built = 0;
  locator.registerLazySingleton<Holder>([&] {
    ++built;
    return std::make_shared<Holder>(Holder{7});
  });
  auto* leaf = new QWidget;
  ProviderScope scope({Provider::of<Holder>([&] { return locator.get<Holder>(); })}, leaf);
  EXPECT_EQ(built, 0);
  auto first = read<Holder>(leaf);
  EXPECT_EQ(first->id, 7);
  EXPECT_EQ(read<Holder>(leaf), first);
  EXPECT_EQ(locator.get<Holder>(), first);
  EXPECT_EQ(built, 1);
  EXPECT_THROW(read<int>(leaf), std::logic_error);
}

QCoro::Task<> takeThenKeep(QFuture<int> future, std::shared_ptr<int> kept) {
  *kept = co_await takeWhenFinished(std::move(future));
}

// A coroutine waiting for work on another thread (the token read before a sign-out's call) counts
// as work in flight, so that the program's end lets it run rather than leaving it suspended.
TEST(PendingWork, WorkAnotherThreadDoesForACoroutineHoldsTheEndUntilTheCoroutineRuns) {
  QThreadPool pool;
  auto gate = std::make_shared<QSemaphore>();
  auto kept = std::make_shared<int>(0);
  QCoro::Task<> waiting = takeThenKeep(QtConcurrent::run(&pool,
                                                         [gate] {
                                                           gate->acquire();
                                                           return 7;
                                                         }),
                                       kept);
  EXPECT_FALSE(finishPendingWork(std::chrono::milliseconds(0)));
  gate->release();
  EXPECT_TRUE(finishPendingWork(std::chrono::seconds(20)));
  EXPECT_EQ(*kept, 7);
}

// The optimised program's console: no plain debug lines, the navigation's info lines still, and a
// named trace when the developer's rules ask for it.
Q_LOGGING_CATEGORY(lcAsked, "kelvora.test.asked", QtInfoMsg)

TEST(ConsoleLines, AnOptimisedStartLeavesOutPlainDebugLinesAndKeepsWhatIsAskedFor) {
  leaveOutDebugLines();
  {
    CapturedMessages messages;
    qDebug("a note's whole reply");
    qInfo("Navigated to: main");
    qCDebug(lcAsked) << "a trace nobody asked for";
    EXPECT_FALSE(messages.contains(QStringLiteral("whole reply")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Navigated to")));
    EXPECT_FALSE(messages.contains(QStringLiteral("trace")));
  }
  QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nkelvora.test.asked.debug=true"));
  {
    CapturedMessages messages;
    qCDebug(lcAsked) << "a trace asked for";
    EXPECT_TRUE(messages.contains(QStringLiteral("trace asked for")));
  }
  QLoggingCategory::setFilterRules(QString());
}

}  // namespace app_startup_test
