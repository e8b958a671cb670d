#pragma once

// Stand-in for the desktop window manager's window attributes (see windows.h).

#include <windows.h>

#define DWMWA_USE_IMMERSIVE_DARK_MODE 20

// Records the dark-mode attribute per window; other attributes are accepted and ignored.
HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD valueSize);
