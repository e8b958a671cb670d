#include "engine/engine_api.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "engine/messenger.h"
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

  EXPECT_TRUE(QTest::qWaitFor([&] { return framed; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->findChild<QWidget*>(QStringLiteral("MainApp")) != nullptr; }, 5000));
  // The application asked the window manager to show and maximise the window.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMaximized() && window.isVisible(); }, 5000));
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

}  // namespace engine_test
