/*
 * Translates Qt events on a window into Win32 messages and sends them straight to its procedure,
 * without the posted queue. A close request is refused on the Qt side and passed on as WM_CLOSE,
 * whose default handling in DefWindowProcW destroys the window.
 */
#include "standin_window.h"

#include <QCloseEvent>

#include "window_table.h"

StandinWindow::StandinWindow(QWidget* parent) : QWidget(parent) {
  // Closing a window never ends the program by itself: the window procedure decides.
  setAttribute(Qt::WA_QuitOnClose, false);
}

bool StandinWindow::event(QEvent* event) {
  // Qt handles the event first, so the procedure sees the widget in its new state.
  const bool handled = QWidget::event(event);
  WindowTable& table = WindowTable::instance();
  const HWND handle = table.handleFor(this);
  const WindowRecord* record = table.find(handle);
  // Events can arrive before the widget is in the table or while DestroyWindow is running; neither
  // may reach the procedure.
  if (record == nullptr || record->destroying) return handled;
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::WindowStateChange: table.notifySize(handle); break;
    case QEvent::WindowActivate:
      // Qt also delivers activation events to child widgets, so only a top-level window reports
      // them.
      if (isWindow()) WindowTable::send(handle, WM_ACTIVATE, WA_ACTIVE, 0);
      break;
    case QEvent::WindowDeactivate:
      if (isWindow()) WindowTable::send(handle, WM_ACTIVATE, WA_INACTIVE, 0);
      break;
    case QEvent::ApplicationFontChange:
      if (isWindow()) WindowTable::send(handle, WM_FONTCHANGE, 0, 0);
      break;
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
      if (isWindow()) WindowTable::send(handle, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
      break;
    case QEvent::ScreenChangeInternal:
      if (isWindow()) table.followScreen(handle);
      break;
    default: break;
  }
  return handled;
}

void StandinWindow::closeEvent(QCloseEvent* event) {
  // The window procedure decides: the default handling destroys the window.
  event->ignore();
  const HWND handle = WindowTable::instance().handleFor(this);
  if (handle != nullptr) WindowTable::send(handle, WM_CLOSE, 0, 0);
}
