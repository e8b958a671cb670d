/*
 * Translates window operations into messages on the window manager's channel, with the setters'
 * arguments packed as a map. Every operation goes through call, the yes-or-no questions by way of
 * ask. The class has no fields, so a short-lived instance serves as well as a lasting one. Method
 * names and map keys are a contract with the plug-in: renaming one here alone breaks that
 * operation.
 */
#include "core/platform/window_manager.h"

#include <QVariantMap>

#include "core/platform/platform_channels.h"

// Arguments are built into named values before a coroutine takes them: g++ 12 destroys a
// temporary converted into a coroutine parameter twice.

QCoro::Task<MethodResult> WindowManager::call(QString method, QVariant arguments) {
  // The channel name is a shared constant and is copied; the other two belong to this coroutine
  // and are moved on.
  co_return co_await invokePlatform(channels::windowManager, std::move(method), std::move(arguments));
}

QCoro::Task<bool> WindowManager::ask(QString method) {
  const MethodResult result = co_await call(std::move(method));
  // Errors become false, so isMaximized() giving false may also mean that the plug-in did not
  // answer.
  co_return result && result->toBool();
}

// The wrappers are plain functions that return call's task. A QCoro task starts when it is made,
// so the request does not wait for the caller's co_await.
QCoro::Task<MethodResult> WindowManager::ensureInitialized() { return call(QStringLiteral("ensureInitialized")); }
QCoro::Task<MethodResult> WindowManager::waitUntilReadyToShow() { return call(QStringLiteral("waitUntilReadyToShow")); }
QCoro::Task<MethodResult> WindowManager::setTitleBarStyleNormal(bool windowButtonsVisible) {
  QVariant arguments = QVariantMap{{QStringLiteral("titleBarStyle"), QStringLiteral("normal")},
                                   {QStringLiteral("windowButtonVisibility"), windowButtonsVisible}};
  return call(QStringLiteral("setTitleBarStyle"), std::move(arguments));
}
QCoro::Task<bool> WindowManager::isFullScreen() { return ask(QStringLiteral("isFullScreen")); }
QCoro::Task<bool> WindowManager::isMaximized() { return ask(QStringLiteral("isMaximized")); }
QCoro::Task<bool> WindowManager::isMinimized() { return ask(QStringLiteral("isMinimized")); }
QCoro::Task<MethodResult> WindowManager::setFullScreen(bool fullScreen) {
  QVariant arguments = QVariantMap{{QStringLiteral("isFullScreen"), fullScreen}};
  return call(QStringLiteral("setFullScreen"), std::move(arguments));
}
QCoro::Task<MethodResult> WindowManager::unmaximize() { return call(QStringLiteral("unmaximize")); }
QCoro::Task<MethodResult> WindowManager::restore() { return call(QStringLiteral("restore")); }
QCoro::Task<MethodResult> WindowManager::setSize(QSize size) {
  // The numbers are sent unchecked: QSize(1280, 720) gives 1280 and 720, while a default QSize()
  // gives -1 and -1.
  QVariant arguments = QVariantMap{{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
  return call(QStringLiteral("setSize"), std::move(arguments));
}
QCoro::Task<MethodResult> WindowManager::setBackgroundColor(QColor color) {
  // Packed as 0xAARRGGBB in an unsigned int, with the alpha kept: opaque red is 0xFFFF0000, or
  // 4294901760, which does not fit a signed 32-bit int.
  QVariant arguments = QVariantMap{{QStringLiteral("argb"), color.rgba()}};
  return call(QStringLiteral("setBackgroundColor"), std::move(arguments));
}
QCoro::Task<MethodResult> WindowManager::setSkipTaskbar(bool skip) {
  QVariant arguments = QVariantMap{{QStringLiteral("isSkipTaskbar"), skip}};
  return call(QStringLiteral("setSkipTaskbar"), std::move(arguments));
}
QCoro::Task<MethodResult> WindowManager::setMinimizable(bool minimizable) {
  QVariant arguments = QVariantMap{{QStringLiteral("isMinimizable"), minimizable}};
  return call(QStringLiteral("setMinimizable"), std::move(arguments));
}
QCoro::Task<MethodResult> WindowManager::show() { return call(QStringLiteral("show")); }
QCoro::Task<MethodResult> WindowManager::focus() { return call(QStringLiteral("focus")); }
QCoro::Task<MethodResult> WindowManager::maximize() { return call(QStringLiteral("maximize")); }
// A prevention still in force has to be lifted first; WindowCloseRequests::closeWindow starts that
// call before this one.
QCoro::Task<MethodResult> WindowManager::close() { return call(QStringLiteral("close")); }
QCoro::Task<MethodResult> WindowManager::setPreventClose(bool prevent) {
  // The handler on windowManagerEvents should be in place before this is sent as true, or a press
  // of the close button has no listener. WindowCloseRequests::hold keeps that order.
  QVariant arguments = QVariantMap{{QStringLiteral("isPreventClose"), prevent}};
  return call(QStringLiteral("setPreventClose"), std::move(arguments));
}
