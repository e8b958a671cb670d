#pragma once

// The application's client of the window-management plug-in: shows, sizes and maximises the
// main window that the runner created.

#include <QColor>
#include <QCoroTask>
#include <QSize>

#include "engine/messenger.h"

class WindowManager {
 public:
  QCoro::Task<MethodResult> ensureInitialized();
  QCoro::Task<MethodResult> waitUntilReadyToShow();
  QCoro::Task<MethodResult> setTitleBarStyleNormal(bool windowButtonsVisible);
  QCoro::Task<bool> isFullScreen();
  QCoro::Task<bool> isMaximized();
  QCoro::Task<bool> isMinimized();
  QCoro::Task<MethodResult> setFullScreen(bool fullScreen);
  QCoro::Task<MethodResult> unmaximize();
  QCoro::Task<MethodResult> restore();
  QCoro::Task<MethodResult> setSize(QSize size);
  QCoro::Task<MethodResult> setBackgroundColor(QColor color);
  QCoro::Task<MethodResult> setSkipTaskbar(bool skip);
  QCoro::Task<MethodResult> setMinimizable(bool minimizable);
  QCoro::Task<MethodResult> show();
  QCoro::Task<MethodResult> focus();
  QCoro::Task<MethodResult> maximize();
  // Closes the main window, which ends the program (unless its close is prevented).
  QCoro::Task<MethodResult> close();
  // While prevented, the window's close button leaves it open and reports "close" on
  // channels::windowManagerEvents instead.
  QCoro::Task<MethodResult> setPreventClose(bool prevent);

 private:
  QCoro::Task<MethodResult> call(QString method, QVariant arguments = {});
  QCoro::Task<bool> ask(QString method);
};
