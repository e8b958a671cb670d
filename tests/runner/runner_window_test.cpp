// The main window: DPI-scaled creation, content over the client area, title bar theme, the
// first frame, plug-in registration and the engine's share of the messages.
#include <QApplication>
#include <QEvent>
#include <QPointer>

#include "engine_window.h"
#include "runner_fixture.h"
#include "support/settle.h"

namespace runner_window_test {

// Drives an EngineWindow over the fake engine and checks it from two sides: the Qt widget behind
// its handle, and what fakeEngine() recorded. DPI, theme and failure switches are set before
// Create, because they shape what it does. Create leaves the window hidden, and fireNextFrame
// plays the engine's first drawn frame, which shows it. The widget in fakeEngine().view is the
// content whose place, focus and parent are compared with the window's.
QWidget* topLevel(const Win32Window& window) { return Win32WidgetForHandle(window.GetHandle()); }

struct DpiRow {
  UINT dpi;
  QRect frame;
};

class RunnerWindowDpi : public RunnerFixture, public ::testing::WithParamInterface<DpiRow> {};

TEST_P(RunnerWindowDpi, ScalesOriginAndSizeByTheMonitorDpi) {
  // Set before Create, as the scaling under test happens during creation.
  Win32SetMonitorDpi(Win32PrimaryMonitor(), GetParam().dpi);
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));

  EXPECT_EQ(topLevel(window)->geometry(), GetParam().frame);
  // The engine's view is made at the client size and covers it.
  EXPECT_EQ(fakeEngine().viewSize, GetParam().frame.size());
  // The view's geometry is relative to its parent, hence the origin 0, 0 wherever the window
  // itself stands.
  EXPECT_EQ(fakeEngine().view->geometry(), QRect(QPoint(0, 0), GetParam().frame.size()));
}

// The factor is dpi / 96. At 120 the size 1280 x 720 becomes 1600 x 900, and the origin 10 * 120 /
// 96 = 12.5 is cut to 12; at 144 the factor 1.5 gives 15 and 1920 x 1080.
INSTANTIATE_TEST_SUITE_P(Rows, RunnerWindowDpi,
                         ::testing::Values(DpiRow{96, QRect(10, 10, 1280, 720)}, DpiRow{120, QRect(12, 12, 1600, 900)},
                                           DpiRow{144, QRect(15, 15, 1920, 1080)}));

class RunnerWindow : public RunnerFixture {};

TEST_F(RunnerWindow, MovingToAnotherDpiTakesTheSuggestedRectangle) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));

  // The monitor's DPI changes under the window: the system suggests the size scaled by 1.5.
  Win32SetMonitorDpi(Win32PrimaryMonitor(), 144);
  // Only the size grows, 1280 * 1.5 = 1920 and 720 * 1.5 = 1080. The origin stays at 10, 10,
  // unlike at creation, where it is scaled too.
  EXPECT_EQ(topLevel(window)->geometry(), QRect(10, 10, 1920, 1080));
  EXPECT_EQ(fakeEngine().view->geometry(), QRect(0, 0, 1920, 1080));

  // Whatever rectangle is suggested is taken as it is.
  RECT suggested{100, 50, 900, 650};
  // A RECT holds edges while a QRect holds a size: 900 - 100 = 800 and 650 - 50 = 600. That is not
  // 1280 x 720 scaled to 120 DPI, so the check shows that the rectangle decides and not the DPI in
  // wParam.
  SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(topLevel(window)->geometry(), QRect(100, 50, 800, 600));
  EXPECT_EQ(fakeEngine().view->geometry(), QRect(0, 0, 800, 600));
}

TEST_F(RunnerWindow, ResizingKeepsTheContentOverTheClientArea) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));

  // Resized by the program while hidden...
  MoveWindow(window.GetHandle(), 0, 0, 640, 480, TRUE);
  // The window has not been shown yet, so the content must follow a resize even while hidden.
  EXPECT_EQ(fakeEngine().view->geometry(), QRect(0, 0, 640, 480));

  // ...and by the user once shown.
  fireNextFrame();
  // Goes through Qt instead of MoveWindow, so the size change reaches the window from the widget's
  // side.
  topLevel(window)->resize(900, 500);
  EXPECT_EQ(fakeEngine().view->geometry(), QRect(0, 0, 900, 500));
  const RECT client = window.ClientRect();
  EXPECT_EQ(client.right - client.left, 900);
  EXPECT_EQ(client.bottom - client.top, 500);
}

struct ThemeRow {
  const char* name;
  // Empty means the registry value does not exist, which is a different case from 0.
  std::optional<DWORD> appsUseLightTheme;
  // Empty means the dark mode attribute was never set on the window, as opposed to being set to
  // false.
  std::optional<bool> darkTitleBar;
};

class RunnerWindowTheme : public RunnerFixture, public ::testing::WithParamInterface<ThemeRow> {};

TEST_P(RunnerWindowTheme, TitleBarFollowsTheAppsTheme) {
  Win32SetRegistryDword(kPersonalizeKey, L"AppsUseLightTheme", GetParam().appsUseLightTheme);
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  EXPECT_EQ(Win32DarkModeAttribute(window.GetHandle()), GetParam().darkTitleBar) << GetParam().name;
}

// Only 0 asks for a dark title bar; 7 counts as light just like 1. Without the value the attribute
// is not written at all, so it reads back empty rather than false.
INSTANTIATE_TEST_SUITE_P(Rows, RunnerWindowTheme,
                         ::testing::Values(ThemeRow{"dark", DWORD{0}, true}, ThemeRow{"light", DWORD{1}, false},
                                           ThemeRow{"any other value is light", DWORD{7}, false},
                                           ThemeRow{"missing leaves it untouched", std::nullopt, std::nullopt}));

TEST_F(RunnerWindow, SwitchingTheSystemThemeUpdatesTheTitleBar) {
  Win32SetRegistryDword(kPersonalizeKey, L"AppsUseLightTheme", 1);
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  ASSERT_EQ(Win32DarkModeAttribute(window.GetHandle()), false);

  // Written before the event goes out, because the window has to find the new value when it
  // handles the theme change.
  Win32SetRegistryDword(kPersonalizeKey, L"AppsUseLightTheme", 0);
  QEvent themeChange(QEvent::ThemeChange);
  // sendEvent delivers at once, so the attribute can be checked on the next line without running
  // an event loop.
  QCoreApplication::sendEvent(topLevel(window), &themeChange);
  EXPECT_EQ(Win32DarkModeAttribute(window.GetHandle()), true);
}

TEST_F(RunnerWindow, StaysHiddenUntilTheFirstFrame) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  QWidget* top = topLevel(window);
  EXPECT_EQ(top->windowTitle(), QStringLiteral("Kelvora CBT 5"));
  EXPECT_FALSE(top->isVisible());
  ASSERT_TRUE(settled(top));
  EXPECT_FALSE(top->isVisible());

  fireNextFrame();
  EXPECT_TRUE(top->isVisible());
  // The first frame must show the window in its normal state, neither maximized nor minimized.
  EXPECT_FALSE(top->isMaximized() || top->isMinimized());
  EXPECT_TRUE(fakeEngine().view->isVisible());
  // The fake creates its view without a parent, so this parent can only come from the window
  // taking the view in.
  EXPECT_EQ(fakeEngine().view->parentWidget(), top);
}

// Notes when the window shows, in the same record as the registrations.
class ShowRecorder : public QObject {
 public:
  // Returns false so that the event still reaches the window; the filter only watches.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) fakeEngine().calls.push_back("window shown");
    return false;
  }
};

TEST_F(RunnerWindow, RegistersAllTwelvePluginsInOrderBeforeItShows) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  // Declared after the window and therefore destroyed before it; Qt drops an event filter whose
  // object is gone.
  ShowRecorder recorder;
  // Create has to come first, since there is no widget before it, and the frame has to come
  // afterwards, or the show would be missed.
  topLevel(window)->installEventFilter(&recorder);
  fireNextFrame();

  // Each plug-in gives two entries in turn, such as "registrarForPlugin SharePlugin" and
  // "SharePluginRegisterWithRegistrar with SharePlugin". With one entry for Firebase core and the
  // three closing ones that makes 11 * 2 + 1 + 3 = 26, compared in full, so an extra, missing or
  // swapped call fails the test.
  std::vector<std::string> expected;
  for (const char* name : {"AudioPlayerPlugin", "ConnectivityPlugin", "WebViewWindowPlugin", "FileSelectorPlugin",
                           "FirebaseCorePlugin", "EmbeddedWebViewPlugin", "PermissionHandlerPlugin", "ScreenInfoPlugin",
                           "SharePlugin", "SqliteLibraryPlugin", "UrlLauncherPlugin", "WindowManagerPlugin"}) {
    expected.push_back(std::string("registrarForPlugin ") + name);
    // Firebase core registers inside the runner and does nothing.
    if (std::string(name) != "FirebaseCorePlugin") {
      expected.push_back(std::string(name) + "RegisterWithRegistrar with " + name);
    }
  }
  // The callback must be in place before forceRedraw asks for a frame, otherwise that frame could
  // pass without showing the window.
  expected.insert(expected.end(), {"setNextFrameCallback", "forceRedraw", "window shown"});
  EXPECT_EQ(fakeEngine().calls, expected);
}

struct FailureRow {
  const char* name;
  bool failEngine;
  bool failView;
};

class RunnerWindowFailure : public RunnerFixture, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(RunnerWindowFailure, CreateFailsAndNothingShows) {
  fakeEngine().failEngine = GetParam().failEngine;
  fakeEngine().failView = GetParam().failView;
  EngineWindow window(EngineProject(L"data"));
  EXPECT_FALSE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());
  // The list also records setNextFrameCallback and forceRedraw, so empty means that Create gave up
  // before any of these calls.
  EXPECT_TRUE(fakeEngine().calls.empty()) << "no plug-in registered";
}

INSTANTIATE_TEST_SUITE_P(Rows, RunnerWindowFailure,
                         ::testing::Values(FailureRow{"no engine", true, false}, FailureRow{"no view", false, true}));

TEST_F(RunnerWindow, FontChangesMakeTheEngineReloadSystemFonts) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  QEvent fontChange(QEvent::ApplicationFontChange);
  QCoreApplication::sendEvent(topLevel(window), &fontChange);
  // Exactly one reload for one event; the count starts at 0 from the reset in SetUp.
  EXPECT_EQ(fakeEngine().fontReloads, 1);
}

TEST_F(RunnerWindow, ActivationGivesTheContentTheFocus) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  QWidget* top = topLevel(window);
  // Create has already given the content the focus. Qt's focusWidget() remembers the child chosen
  // within a window, so this holds although the window is still hidden.
  EXPECT_EQ(top->focusWidget(), fakeEngine().view.data());
  // Cleared first so that the focus found after the activation cannot be the one left by Create.
  fakeEngine().view->clearFocus();
  ASSERT_EQ(top->focusWidget(), nullptr);

  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(top, &activate);
  EXPECT_EQ(top->focusWidget(), fakeEngine().view.data());
}

TEST_F(RunnerWindow, TheEngineSeesTopLevelMessagesFirst) {
  // With this set, handleTopLevelWindowProc returns 0 for WM_SIZE instead of an empty optional,
  // and a value there means that the window leaves the message alone.
  fakeEngine().claimedMessage = WM_SIZE;
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  MoveWindow(window.GetHandle(), 0, 0, 640, 480, TRUE);
  // The engine answered WM_SIZE itself, so the window did not move its content.
  EXPECT_EQ(fakeEngine().view->geometry(), QRect(0, 0, 1280, 720));
}

TEST_F(RunnerWindow, DestroyingTheWindowReleasesTheEngineAndCanCreateAgain) {
  EngineWindow window(EngineProject(L"data"));
  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  // A QPointer, so that the widget's end can be observed after Destroy has cleared the handle.
  QPointer<QWidget> first = topLevel(window);
  window.Destroy();
  EXPECT_EQ(fakeEngine().liveControllers, 0);
  EXPECT_EQ(window.GetHandle(), nullptr);
  // Destroy drops the handle at once, but the widget itself goes only when its deferred deletion
  // is delivered here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());

  ASSERT_TRUE(window.Create(L"Kelvora CBT 5", {10, 10}, {1280, 720}));
  // One and not two: the first controller went with Destroy, and the same EngineWindow object has
  // built a new one.
  EXPECT_EQ(fakeEngine().liveControllers, 1);
}

}  // namespace runner_window_test
