#pragma once

// Stand-in for COM's per-thread initialisation (see windows.h): only the count is kept.

#include <windows.h>

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2

HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
void CoUninitialize();
