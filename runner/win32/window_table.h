#pragma once

#include <windows.h>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QScreen;

// What one window handle names: its widget, procedure, user data and last reported state.
struct WindowRecord {
  QPointer<QWidget> widget;
  bool owned = false;  // made by CreateWindowExW; otherwise a widget adopted from elsewhere
  WNDPROC procedure = nullptr;
  LONG_PTR userData = 0;
  std::wstring className;
  UINT dpi = 96;
  QSize lastSize{-1, -1};
  WPARAM lastSizeKind = SIZE_RESTORED;
  bool destroying = false;
  std::optional<bool> darkMode;
};

// Every window handle of the process and the widget it names; also sends messages to them.
class WindowTable {
 public:
  static WindowTable& instance();

  HWND add(QWidget* widget, bool owned);
  WindowRecord* find(HWND handle);
  HWND handleFor(const QWidget* widget) const;
  void remove(HWND handle);
  std::vector<HWND> handles() const;

  // Calls the window's procedure (the default one when it has none); 0 for an unknown handle.
  static LRESULT send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
  // Sends WM_SIZE when the window's size or state differs from what it was last told.
  void notifySize(HWND handle);
  // Sends WM_DPICHANGED with a suggested rectangle when the window's DPI differs from newDpi.
  void changeDpi(HWND handle, UINT newDpi);
  // Takes the DPI of the monitor the window is on now.
  void followScreen(HWND handle);

 private:
  std::map<HWND, WindowRecord> records_;
  std::map<const QWidget*, HWND> handlesByWidget_;
  std::uintptr_t nextHandle_ = 0x1000;
};

// The monitor handle that names a screen, and back; null for none.
HMONITOR StandinMonitorForScreen(QScreen* screen);
QScreen* StandinScreenForMonitor(HMONITOR monitor);
