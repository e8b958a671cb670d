// Errors, modules, the console, the process command line and UTF-16 to UTF-8 conversion.
#include <windows.h>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "qt_bridge.h"
#include "standin_text.h"

namespace {

// Kept per thread, so a failure on one thread does not overwrite the code another is about to
// read. Successful calls leave the old value in place.
thread_local DWORD lastError = ERROR_SUCCESS;

// The module handles are only markers to compare and hand back; nothing here reads memory through
// them.
const HMODULE kMainModule = reinterpret_cast<HMODULE>(std::uintptr_t{0x400000});
const HMODULE kUser32Module = reinterpret_cast<HMODULE>(std::uintptr_t{0x7ff00000});

// The flag tells a line not yet built from one that was deliberately set to empty text.
struct CommandLine {
  bool set = false;
  std::wstring text;
};

CommandLine& commandLine() {
  static CommandLine line;
  return line;
}

// Quotes one argument so that CommandLineToArgvW gives it back unchanged.
std::wstring quoteArgument(const std::wstring& argument) {
  // Backslashes alone need no quotes, because the splitter takes them literally unless a quote
  // follows. An empty argument does need them, or it would vanish between two blanks.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  // Each turn counts a run of backslashes, then handles the character after it; how many are
  // written depends on that character.
  for (auto it = argument.begin();; ++it) {
    std::size_t backslashes = 0;
    while (it != argument.end() && *it == L'\\') {
      ++it;
      ++backslashes;
    }
    if (it == argument.end()) {
      quoted.append(backslashes * 2, L'\\');
      break;
    }
    if (*it == L'"') {
      // Doubling keeps the backslashes and one more escapes the quote: a single backslash before a
      // quote is written as three, then the quote.
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    quoted.push_back(*it);
  }
  quoted.push_back(L'"');
  return quoted;
}

// The command line this process was started with, rebuilt in the Windows form.
std::wstring processCommandLine() {
  QFile file(QStringLiteral("/proc/self/cmdline"));
  if (!file.open(QIODevice::ReadOnly)) return L"kelvora";
  // Every argument ends in a zero byte, so splitting leaves an empty piece after the last one: a,
  // b and an empty piece for two arguments. Only that final piece is dropped below; an empty
  // argument elsewhere is kept as a pair of quotes.
  const QList<QByteArray> arguments = file.readAll().split('\0');
  std::wstring line;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (i == arguments.size() - 1 && arguments[i].isEmpty()) break;  // after the last terminator
    if (!line.empty()) line.push_back(L' ');
    line += quoteArgument(StandinFromQString(QString::fromUtf8(arguments[i])));
  }
  return line;
}

bool isHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes one to four bytes, the lead byte carrying the top bits and each later byte six more.
// U+00E9 gives C3 A9. The caller has already replaced surrogates.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (moduleName == nullptr) return kMainModule;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// Only "User32.dll" loads, and it exports nothing: callers take the path for older systems.
HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName != nullptr && strcasecmp(fileName, "user32.dll") == 0) return kUser32Module;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE, LPCSTR) {
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

// Nothing was really loaded, so there is nothing to release; only a null handle is reported as a
// failure.
BOOL FreeLibrary(HMODULE module) { return module != nullptr ? TRUE : FALSE; }

// The process keeps the terminal it was started from; there is no console to attach or make.
BOOL AttachConsole(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

BOOL AllocConsole() {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// Together with the failing AttachConsole, this keeps RunRunner from opening a debug console here.
BOOL IsDebuggerPresent() { return FALSE; }

// Built on the first call and then kept. The pointer leads into the stored text, so it holds only
// until Win32SetCommandLine replaces that text.
LPWSTR GetCommandLineW() {
  CommandLine& line = commandLine();
  if (!line.set) {
    line.text = processCommandLine();
    line.set = true;
  }
  return line.text.data();
}

void Win32SetCommandLine(const std::wstring& text) {
  commandLine().text = text;
  commandLine().set = true;
}

// Pairs with the malloc in CommandLineToArgvW; null is allowed, and a null result means success.
HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int wideCharCount, LPSTR multiByteStr,
                        int multiByteCount, LPCCH defaultChar, LPBOOL usedDefaultChar) {
  // Only UTF-8 is spoken here; it takes no default character.
  if (codePage != CP_UTF8 || wideCharStr == nullptr || wideCharCount == 0 || multiByteCount < 0 ||
      defaultChar != nullptr || usedDefaultChar != nullptr || (multiByteStr == nullptr && multiByteCount != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // A negative count means zero-terminated input, and the terminator is then converted and counted
  // too: é with -1 gives 3 bytes, not 2.
  const std::size_t count = wideCharCount < 0 ? std::wcslen(wideCharStr) + 1 : static_cast<std::size_t>(wideCharCount);
  const bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
  std::string utf8;
  for (std::size_t i = 0; i < count; ++i) {
    const auto unit = static_cast<std::uint32_t>(wideCharStr[i]);
    std::uint32_t codePoint = unit;
    // wchar_t is wider than 16 bits on this platform, so a value above FFFF is possible and counts
    // as invalid, as does a low surrogate with no high one before it.
    bool valid = unit <= 0xFFFF && !isLowSurrogate(unit);
    if (isHighSurrogate(unit)) {
      const auto next = i + 1 < count ? static_cast<std::uint32_t>(wideCharStr[i + 1]) : 0u;
      valid = isLowSurrogate(next);
      if (valid) {
        // D83D DE00 gives 10000 + F400 + 200 = 1F600 in hexadecimal. The extra step of i skips the
        // low half, which is already used.
        codePoint = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      }
    }
    if (!valid) {
      if (strict) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
      codePoint = 0xFFFD;
    }
    appendUtf8(utf8, codePoint);
  }
  // A zero size asks only for the length needed, so nothing is written.
  if (multiByteCount == 0) return static_cast<int>(utf8.size());
  if (utf8.size() > static_cast<std::size_t>(multiByteCount)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(multiByteStr, utf8.data(), utf8.size());
  return static_cast<int>(utf8.size());
}
