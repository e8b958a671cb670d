#pragma once

// The seam between the Win32 stand-in and Qt code: the engine hosts its widgets through it,
// and tests set the machine's state (DPI, command line, registry) and read what was drawn.

#include <windows.h>

#include <optional>
#include <string>

class QWidget;

// A handle for a widget made elsewhere (the engine's view); same widget, same handle.
HWND Win32HandleForWidget(QWidget* widget);
// The widget a handle names; null for an unknown handle.
QWidget* Win32WidgetForHandle(HWND window);
// The monitor's DPI: 96 unless a test set another.
UINT Win32MonitorDpi(HMONITOR monitor);
// Sets a monitor's DPI; windows on it get WM_DPICHANGED as on a real DPI change.
void Win32SetMonitorDpi(HMONITOR monitor, UINT dpi);
HMONITOR Win32PrimaryMonitor();
// Replaces the process command line that GetCommandLineW returns.
void Win32SetCommandLine(const std::wstring& commandLine);
// Sets or (nullopt) removes a DWORD value under HKEY_CURRENT_USER\subKey.
void Win32SetRegistryDword(const std::wstring& subKey, const std::wstring& valueName, std::optional<DWORD> value);
// What DwmSetWindowAttribute last set as the window's dark-mode flag; nullopt when never set.
std::optional<bool> Win32DarkModeAttribute(HWND window);
