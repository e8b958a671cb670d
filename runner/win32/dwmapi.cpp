// The window manager's attributes: only the dark-mode flag is kept, for tests to read.
#include <dwmapi.h>

#include "qt_bridge.h"
#include "window_table.h"

HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD valueSize) {
  WindowRecord* record = WindowTable::instance().find(window);
  if (record == nullptr) return E_HANDLE;
  if (value == nullptr) return E_INVALIDARG;
  if (attribute == DWMWA_USE_IMMERSIVE_DARK_MODE) {
    if (valueSize != sizeof(BOOL)) return E_INVALIDARG;
    record->darkMode = *static_cast<const BOOL*>(value) != FALSE;
  }
  return S_OK;
}

std::optional<bool> Win32DarkModeAttribute(HWND window) {
  const WindowRecord* record = WindowTable::instance().find(window);
  return record == nullptr ? std::nullopt : record->darkMode;
}
