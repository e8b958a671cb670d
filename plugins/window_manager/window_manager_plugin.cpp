// Window management: shows, focuses, sizes and maximises the main window for the application.

#include "window_manager/window_manager_plugin.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "common/plugin_support.h"

namespace {

using namespace plugin;

MethodResult handle(QWidget* view, const MethodCall& call) {
  QWidget* window = view ? view->window() : nullptr;
  if (!window) return fail(QStringLiteral("noWindow"), QStringLiteral("The main window does not exist"));
  const QVariantMap a = args(call);
  const QString& m = call.method;
  // Readiness: the window exists from the runner's start, so both waits answer at once.
  if (m == QLatin1String("ensureInitialized") || m == QLatin1String("waitUntilReadyToShow")) return ok(true);
  if (m == QLatin1String("isFullScreen")) return ok(window->isFullScreen());
  if (m == QLatin1String("isMaximized")) return ok(window->isMaximized());
  if (m == QLatin1String("isMinimized")) return ok(window->isMinimized());
  if (m == QLatin1String("isVisible")) return ok(window->isVisible());
  if (m == QLatin1String("setFullScreen")) {
    const bool on = a.value(QStringLiteral("isFullScreen")).toBool();
    window->setWindowState(on ? (window->windowState() | Qt::WindowFullScreen)
                              : (window->windowState() & ~Qt::WindowFullScreen));
    return ok(true);
  }
  if (m == QLatin1String("unmaximize")) {
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    return ok(true);
  }
  if (m == QLatin1String("restore")) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    return ok(true);
  }
  if (m == QLatin1String("setSize")) {
    window->resize(a.value(QStringLiteral("width")).toInt(), a.value(QStringLiteral("height")).toInt());
    return ok(true);
  }
  if (m == QLatin1String("setBackgroundColor")) {
    // The engine's view paints the whole client area, so the window's own background never shows.
    return ok(true);
  }
  if (m == QLatin1String("setTitleBarStyle")) {
    // Only the normal style is asked for: the system title bar with its buttons.
    window->setWindowFlag(Qt::FramelessWindowHint, false);
    return ok(true);
  }
  if (m == QLatin1String("setSkipTaskbar")) {
    const bool skip = a.value(QStringLiteral("isSkipTaskbar")).toBool();
    if (window->windowFlags().testFlag(Qt::Tool) != skip) window->setWindowFlag(Qt::Tool, skip);
    return ok(true);
  }
  if (m == QLatin1String("setMinimizable")) {
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, a.value(QStringLiteral("isMinimizable")).toBool());
    return ok(true);
  }
  if (m == QLatin1String("show")) {
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->activateWindow();
    return ok(true);
  }
  if (m == QLatin1String("focus")) {
    window->activateWindow();
    window->raise();
    return ok(true);
  }
  if (m == QLatin1String("maximize")) {
    window->setWindowState((window->windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                           Qt::WindowMaximized);
    return ok(true);
  }
  return methodNotImplemented(QStringLiteral("window_manager"), m);
}

}  // namespace

void WindowManagerPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  QPointer<QWidget> view = registrar->view();
  answerOn(registrar, QStringLiteral("kelvora/window_manager"),
           [view](const MethodCall& call) { return handle(view, call); });
}
