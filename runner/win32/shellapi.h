#pragma once

// Stand-in for the shell's command-line splitter (see windows.h).

#include <windows.h>

// Splits a command line by the Windows rules into one LocalFree-able block; null on failure.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* argumentCount);
