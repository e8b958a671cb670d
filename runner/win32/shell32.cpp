// The command-line splitter, by the rules that Windows programs rely on.
#include <shellapi.h>

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "standin_text.h"

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program name ends at the closing quote or the first blank; backslashes are plain there.
const wchar_t* takeProgramName(const wchar_t* p, std::wstring& name) {
  if (*p == L'"') {
    for (++p; *p != L'\0' && *p != L'"'; ++p) name.push_back(*p);
    if (*p == L'"') ++p;
  } else {
    for (; *p != L'\0' && !isBlank(*p); ++p) name.push_back(*p);
  }
  return p;
}

// One argument: blanks end it outside quotes; 2n backslashes before a quote give n and the
// quote opens or closes; 2n+1 give n and a literal quote; a doubled quote inside quotes gives
// a literal quote and closes the quoted part; other backslashes are literal.
const wchar_t* takeArgument(const wchar_t* p, std::wstring& argument) {
  bool quoted = false;
  while (*p != L'\0' && (quoted || !isBlank(*p))) {
    if (*p == L'\\') {
      std::size_t backslashes = 0;
      while (*p == L'\\') {
        ++backslashes;
        ++p;
      }
      if (*p == L'"') {
        argument.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1) {
          argument.push_back(L'"');
          ++p;
        }
      } else {
        argument.append(backslashes, L'\\');
      }
    } else if (*p == L'"') {
      if (quoted && p[1] == L'"') {
        argument.push_back(L'"');
        p += 2;
        quoted = false;
      } else {
        quoted = !quoted;
        ++p;
      }
    } else {
      argument.push_back(*p++);
    }
  }
  return p;
}

}  // namespace

LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* argumentCount) {
  if (argumentCount == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::wstring> arguments;
  if (commandLine == nullptr || *commandLine == L'\0') {
    // An empty command line stands for the program alone.
    arguments.push_back(StandinFromQString(QCoreApplication::applicationFilePath()));
  } else {
    std::wstring name;
    const wchar_t* p = takeProgramName(commandLine, name);
    arguments.push_back(name);
    for (;;) {
      while (isBlank(*p)) ++p;
      if (*p == L'\0') break;
      std::wstring argument;
      p = takeArgument(p, argument);
      arguments.push_back(argument);
    }
  }

  // One block, freed with LocalFree: the pointer array followed by the strings.
  std::size_t characters = 0;
  for (const auto& argument : arguments) characters += argument.size() + 1;
  const std::size_t pointerBytes = sizeof(LPWSTR) * (arguments.size() + 1);
  auto* block = static_cast<char*>(std::malloc(pointerBytes + characters * sizeof(wchar_t)));
  if (block == nullptr) return nullptr;
  auto** argv = reinterpret_cast<LPWSTR*>(block);
  auto* text = reinterpret_cast<wchar_t*>(block + pointerBytes);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    argv[i] = text;
    std::memcpy(text, arguments[i].c_str(), (arguments[i].size() + 1) * sizeof(wchar_t));
    text += arguments[i].size() + 1;
  }
  argv[arguments.size()] = nullptr;
  *argumentCount = static_cast<int>(arguments.size());
  return argv;
}
