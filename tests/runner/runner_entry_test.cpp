// The process entry: project, arguments, the message loop and the exit code.
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "engine_window.h"
#include "runner.h"
#include "runner_fixture.h"

namespace runner_entry_test {

// Runs the process entry against the fake engine, and the message loop once by hand. RunRunner
// returns only when its loop has ended, so the closing test queues its user action beforehand and
// reaches the window through the engine's view. The hand-written loop makes the quit message
// itself visible, and the failure rows expect exit code 1 with no window showing and no controller
// left.
class RunnerEntry : public RunnerFixture {};

// The main window, found through the engine's view once it is inside it.
QWidget* mainWindow() { return fakeEngine().view ? fakeEngine().view->window() : nullptr; }

TEST_F(RunnerEntry, ClosingTheWindowEndsTheLoopWithZero) {
  Win32SetCommandLine(L"C:\\Kelvora\\kelvora.exe first \"\" third");
  QPointer<QWidget> shown;
  // Must be queued before RunRunner, which blocks. The timer fires once the loop is running, when
  // the window already exists, and the frame comes first because the window stays hidden until
  // then.
  QTimer::singleShot(0, [&shown]() {
    fireNextFrame();
    shown = mainWindow();
    // As the user does: the window's close box.
    if (shown && shown->isVisible()) shown->close();
  });

  EXPECT_EQ(RunRunner(), 0);

  // Still set here although the window is closed: the widget's deletion is deferred until
  // sendPostedEvents below delivers it, after which the QPointer is null.
  EXPECT_NE(shown, nullptr) << "the window was shown before it was closed";
  EXPECT_EQ(fakeEngine().liveControllers, 0) << "the engine was released";
  EXPECT_EQ(fakeEngine().arguments, (std::vector<std::string>{"first", "", "third"}));
  EXPECT_EQ(fakeEngine().assetsPath, L"data\\assets");
  EXPECT_EQ(fakeEngine().icuDataPath, L"data\\icudtl.dat");
  EXPECT_EQ(fakeEngine().appLibraryPath, L"data\\app.so");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
}

TEST_F(RunnerEntry, APostedCloseEndsTheMessageLoopWithTheQuitMessage) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  window.SetQuitWhenClosed(true);
  fireNextFrame();
  // Posted, not sent, so that WM_CLOSE travels through the queue and the loop below has to fetch
  // and dispatch it.
  ASSERT_TRUE(PostMessageW(window.GetHandle(), WM_CLOSE, 0, 0));

  MSG message;
  int dispatched = 0;
  // GetMessageW returns 0 for WM_QUIT, so that message ends the loop without being dispatched.
  // Only WM_CLOSE is counted, and the message variable still holds WM_QUIT for the checks that
  // follow.
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ++dispatched;
  }
  EXPECT_EQ(dispatched, 1);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  // The wParam of WM_QUIT is the exit code.
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_EQ(window.GetHandle(), nullptr);
  EXPECT_EQ(fakeEngine().liveControllers, 0);
}

struct ExitRow {
  const char* name;
  bool failEngine;
  bool failView;
};

class RunnerEntryFailure : public RunnerFixture, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(RunnerEntryFailure, AFailedWindowCreationExitsWithOne) {
  // The switches go in after SetUp has reset the state and before RunRunner creates the engine.
  fakeEngine().failEngine = GetParam().failEngine;
  fakeEngine().failView = GetParam().failView;
  EXPECT_EQ(RunRunner(), 1) << GetParam().name;
  for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());
  // The fake counts a controller even when its engine or view failed, so 0 shows that the
  // half-built one was released too.
  EXPECT_EQ(fakeEngine().liveControllers, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, RunnerEntryFailure,
                         ::testing::Values(ExitRow{"no engine", true, false}, ExitRow{"no view", false, true}));

}  // namespace runner_entry_test
