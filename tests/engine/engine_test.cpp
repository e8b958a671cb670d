#include "engine/engine_api.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "engine/messenger.h"
#include "support/eventually.h"
#include "support/test_paths.h"
#include "win32/qt_bridge.h"
#include "window_manager/window_manager_plugin.h"

namespace engine_test {

EngineProject projectIn(const QString& folder) { return EngineProject(folder.toStdWString()); }

TEST(EngineProject, NamesTheDataFolderContents) {
  EngineProject project(L"data");
  EXPECT_EQ(project.assetsPath(), L"data\\assets");
  EXPECT_EQ(project.icuDataPath(), L"data\\icudtl.dat");
  EXPECT_EQ(project.appLibraryPath(), L"data\\app.so");
}

TEST(Engine, RunsTheApplicationAndShowsItsRootViewAfterThePluginsAreRegistered) {
  auto controller =
      CreateEngineViewController(800, 600, projectIn(QString::fromUtf8(buildFolder()) + QStringLiteral("/data")));
  ASSERT_NE(controller->engine(), nullptr);
  ASSERT_NE(controller->view(), nullptr);

  // As the runner does: plug-ins first, then the view goes into the window.
  WindowManagerPluginRegisterWithRegistrar(controller->engine()->registrarForPlugin("WindowManagerPlugin"));
  QMainWindow window;
  QWidget* view = Win32WidgetForHandle(controller->view()->nativeWindow());
  ASSERT_NE(view, nullptr);
  window.setCentralWidget(view);
  bool framed = false;
  controller->engine()->setNextFrameCallback([&] { framed = true; });
  controller->forceRedraw();

  EXPECT_TRUE(eventually([&] { return framed; }));
  EXPECT_TRUE(eventually([&] { return view->findChild<QWidget*>(QStringLiteral("MainApp")) != nullptr; }));
  // The application asked the window manager to show and maximise the window.
  EXPECT_TRUE(eventually([&] { return window.isMaximized() && window.isVisible(); }));
  window.takeCentralWidget();
}

TEST(Engine, WithoutTheApplicationLibraryThereIsNoEngineAndNoView) {
  QTemporaryDir empty;
  auto controller = CreateEngineViewController(800, 600, projectIn(empty.path()));
  EXPECT_EQ(controller->engine(), nullptr);
  EXPECT_EQ(controller->view(), nullptr);
}

TEST(Engine, RegistrarsShareOneMessengerAndAnswerOnlyRegisteredChannels) {
  auto controller =
      CreateEngineViewController(100, 100, projectIn(QString::fromUtf8(buildFolder()) + QStringLiteral("/data")));
  ASSERT_NE(controller->engine(), nullptr);
  PluginRegistrar* first = controller->engine()->registrarForPlugin("A");
  PluginRegistrar* second = controller->engine()->registrarForPlugin("B");
  EXPECT_EQ(first->messenger(), second->messenger());
  EXPECT_EQ(controller->engine()->registrarForPlugin("A"), first);
  EXPECT_FALSE(first->messenger()->hasHandler(QStringLiteral("kelvora/window_manager")));
}

QCoro::Task<> callOnce(Messenger* messenger, MethodCall call, std::optional<MethodResult>* answer) {
  *answer = co_await messenger->invokeMethod(QStringLiteral("kelvora/window_manager"), std::move(call));
}

// The window's close message goes to the engine first: while the application prevents the close
// through the window manager, the engine answers it (the window stays) and the plug-in reports the
// close to the application; otherwise the message goes on to the window, which closes.
TEST(Engine, AClosePreventedByTheApplicationKeepsTheWindowAndIsReported) {
  auto controller =
      CreateEngineViewController(100, 100, projectIn(QString::fromUtf8(buildFolder()) + QStringLiteral("/data")));
  ASSERT_NE(controller->engine(), nullptr);
  PluginRegistrar* registrar = controller->engine()->registrarForPlugin("WindowManagerPlugin");
  WindowManagerPluginRegisterWithRegistrar(registrar);
  Messenger* messenger = registrar->messenger();
  int reported = 0;
  messenger->setMethodHandler(QStringLiteral("kelvora/window_manager/events"),
                              [&reported](MethodCall call) -> QCoro::Task<MethodResult> {
                                if (call.method == QLatin1String("close")) ++reported;
                                co_return QVariant();
                              });
  // The plug-in answers at once: no turn of the event loop, which would start the application.
  const auto prevent = [&](bool on) {
    std::optional<MethodResult> answer;
    MethodCall call{QStringLiteral("setPreventClose"), QVariantMap{{QStringLiteral("isPreventClose"), on}}};
    [[maybe_unused]] QCoro::Task<> asked = callOnce(messenger, std::move(call), &answer);
    return answer && answer->has_value();
  };
  const auto close = [&] { return controller->handleTopLevelWindowProc(nullptr, WM_CLOSE, 0, 0); };

  EXPECT_EQ(close(), std::nullopt);
  EXPECT_EQ(reported, 0);
  ASSERT_TRUE(prevent(true));
  EXPECT_EQ(close(), std::optional<LRESULT>(0));
  EXPECT_EQ(reported, 1);
  // Other messages are not the engine's.
  EXPECT_EQ(controller->handleTopLevelWindowProc(nullptr, WM_SIZE, 0, 0), std::nullopt);
  ASSERT_TRUE(prevent(false));
  EXPECT_EQ(close(), std::nullopt);
  EXPECT_EQ(reported, 1);
  messenger->setMethodHandler(QStringLiteral("kelvora/window_manager/events"), {});
}

}  // namespace engine_test
