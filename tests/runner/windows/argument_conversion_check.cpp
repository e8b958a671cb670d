// Checks CommandLineArgumentsUtf8 and Utf16ToUtf8 against the real CommandLineToArgvW,
// GetCommandLineW and WideCharToMultiByte: the same rows as the tests on our stand-in, split
// from literals and, for real command lines, passed to a copy of this program started with them.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "../argument_cases.h"
#include "utils.h"

// Linked with the runner's utils, whose debug console this program never opens.
void EngineResyncOutputStreams() {}

namespace {

// The quotes keep the path with its space one argument; splitAndConvert then drops it as the
// program name.
const std::wstring kProgram = L"\"C:\\Program Files\\Kelvora\\kelvora.exe\"";
// As the first argument, this makes main act as the child for one row instead of running all of
// them.
const wchar_t kChildSwitch[] = L"--argument-case";

int passed = 0;
int failed = 0;

// Writes the bytes in hexadecimal so that a mismatch can be read whatever the console's code page:
// an argument of a and e acute shows as "61C3A9".
std::string hexOf(const std::vector<std::string>& arguments) {
  std::string text = "[";
  for (const std::string& argument : arguments) {
    text += " \"";
    // Unsigned, as a negative char would be widened and print as FFFFFFC3 instead of C3.
    for (unsigned char c : argument) {
      char byte[4];
      std::snprintf(byte, sizeof byte, "%02X", c);
      text += byte;
    }
    text += "\"";
  }
  return text + " ]";
}

void check(bool ok, const std::string& what, const std::string& detail = {}) {
  if (ok) {
    ++passed;
    std::printf("ok   %s\n", what.c_str());
  } else {
    ++failed;
    std::printf("FAIL %s %s\n", what.c_str(), detail.c_str());
  }
}

// Starts at index 1 to leave the program name out. A failed split gives an empty list, the same as
// a line with no arguments.
std::vector<std::string> splitAndConvert(const std::wstring& commandLine) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::string> result;
  if (arguments == nullptr) return result;
  for (int i = 1; i < count; ++i) result.push_back(Utf16ToUtf8(arguments[i]));
  ::LocalFree(arguments);
  return result;
}

// Starts this program again with the row's arguments; its exit code says whether they arrived.
bool arrivesInChild(std::size_t row, const std::wstring& arguments, DWORD& exitCode, DWORD& startError) {
  wchar_t path[MAX_PATH];
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  // The path is quoted because it may hold spaces. Row 4 with arguments x y becomes "path"
  // --argument-case 4 x y.
  std::wstring commandLine = L"\"" + std::wstring(path) + L"\" " + kChildSwitch + L" " + std::to_wstring(row);
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  if (!::CreateProcessW(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // Read at once, before another call can replace the error.
    startError = ::GetLastError();
    return false;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

// Runs in the child: exit code 0 says the arguments matched the row, 1 that they did not. The row
// number must be in range, as at() throws otherwise.
int runChild(std::size_t row) {
  const std::vector<std::string> arguments = CommandLineArgumentsUtf8();
  // The switch and the row number come first.
  const std::vector<std::string> rest(arguments.begin() + 2, arguments.end());
  const bool ok = rest == argumentCases().at(row).expected;
  if (!ok) std::printf("child got %s\n", hexOf(rest).c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** own = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // Three entries are needed before own[2] may be read: program, switch and row number.
  if (own != nullptr && count >= 3 && std::wcscmp(own[1], kChildSwitch) == 0) {
    // Parsed before LocalFree, since own[2] points into the block being freed.
    const auto row = static_cast<std::size_t>(std::wcstoul(own[2], nullptr, 10));
    ::LocalFree(own);
    return runChild(row);
  }
  if (own != nullptr) ::LocalFree(own);

  const std::vector<ArgumentCase> rows = argumentCases();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ArgumentCase& row = rows[i];
    const std::vector<std::string> got =
        splitAndConvert(row.arguments.empty() ? kProgram : kProgram + L" " + row.arguments);
    check(got == row.expected, std::string("split: ") + row.name, hexOf(got) + " expected " + hexOf(row.expected));
    // Starts at 2, which is neither of runChild's answers, until the child's own code replaces it.
    DWORD exitCode = 2;
    DWORD startError = 0;
    const bool started = arrivesInChild(i, row.arguments, exitCode, startError);
    check(started && exitCode == 0, std::string("command line: ") + row.name,
          started ? "exit code " + std::to_string(exitCode) : "not started, error " + std::to_string(startError));
  }

  check(Utf16ToUtf8(nullptr).empty(), "null converts to empty");
  check(Utf16ToUtf8(L"").empty(), "empty converts to empty");
  check(Utf16ToUtf8(L"\u00e9") == "\xC3\xA9", "e acute converts to C3 A9");
  const wchar_t unpaired[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
  check(Utf16ToUtf8(unpaired).empty(), "an unpaired surrogate converts to empty");
  // The pair stands for U+1F600: 0x10000 + (0x3D << 10) + 0x200.
  const wchar_t pair[] = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), 0};
  check(Utf16ToUtf8(pair) == "\xF0\x9F\x98\x80", "a surrogate pair converts to four bytes");

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
