// Window management: shows, focuses, sizes and maximises the main window for the application, and
// holds its close button while the application asks ("close" on "kelvora/window_manager/events").

#include "window_manager/window_manager_plugin.h"

#include <algorithm>
#include <memory>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "common/plugin_support.h"

namespace {

using namespace plugin;

// The asked size, cut to the screen's free area (task bar and docks left out) and moved so that
// the whole window, title bar included, stands on it: without a window manager to maximise it, a
// window taller than the screen would keep its bottom, and its buttons, out of reach.
void fitOnScreen(QWidget* window, QSize asked) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window->resize(asked);
    return;
  }
  const QRect area = screen->availableGeometry();
  // The frame around the client area, as far as it is known before the window is shown.
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  const QSize room(std::max(1, area.width() - frame.width()), std::max(1, area.height() - frame.height()));
  window->resize(asked.boundedTo(room));
  const QRect placed = window->frameGeometry();
  QPoint at = placed.topLeft();
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - placed.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - placed.height())));
  if (at != placed.topLeft()) window->move(at);
}

// What the application asked of the window's close button.
struct CloseHold {
  bool preventClose = false;
};

MethodResult handle(QWidget* view, CloseHold& hold, const MethodCall& call) {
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
    fitOnScreen(window, QSize(a.value(QStringLiteral("width")).toInt(), a.value(QStringLiteral("height")).toInt()));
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
  if (m == QLatin1String("setPreventClose")) {
    hold.preventClose = a.value(QStringLiteral("isPreventClose")).toBool();
    return ok(true);
  }
  if (m == QLatin1String("isPreventClose")) return ok(hold.preventClose);
  if (m == QLatin1String("close")) {
    // After the caller's turn: closing the main window ends the program's message loop.
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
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
  const QString channel = QStringLiteral("kelvora/window_manager");
  auto hold = std::make_shared<CloseHold>();
  answerOn(registrar, channel, [view, hold](const MethodCall& call) { return handle(view, *hold, call); });
  // While the application prevents it, the close button leaves the window open and tells the
  // application, which asks the user and closes the window itself on a yes.
  Messenger* messenger = registrar->messenger();
  registrar->setCloseRequestHandler([hold, messenger, channel] {
    if (!hold->preventClose) return true;
    report(messenger, channel, QStringLiteral("close"), {});
    return false;
  });
}
