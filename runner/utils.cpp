#include "utils.h"

// windows.h comes first: the other system headers build on it.
#include <windows.h>

#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

#include "engine/engine_api.h"

void OpenDebugConsole() {
  if (::AllocConsole() == 0) return;
  if (std::freopen("CONOUT$", "w", stdout) == nullptr) _dup2(_fileno(stdout), 1);
  if (std::freopen("CONOUT$", "w", stderr) == nullptr) _dup2(_fileno(stdout), 2);
  // Keeps std::cout and printf output in order on the new console.
  std::ios::sync_with_stdio();
  EngineResyncOutputStreams();
}

std::vector<std::string> CommandLineArgumentsUtf8() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::vector<std::string> result;
  // Element 0 is the program itself.
  for (int i = 1; i < count; ++i) result.push_back(Utf16ToUtf8(arguments[i]));
  ::LocalFree(arguments);
  return result;
}

std::string Utf16ToUtf8(const wchar_t* utf16) {
  if (utf16 == nullptr) return {};
  // The size without the terminator; an unpaired surrogate makes the call fail.
  const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr) - 1;
  if (length <= 0) return {};
  const int inputLength = static_cast<int>(std::wcslen(utf16));
  std::string utf8(static_cast<std::size_t>(length), '\0');
  if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, inputLength, utf8.data(), length, nullptr, nullptr) ==
      0) {
    return {};
  }
  return utf8;
}
