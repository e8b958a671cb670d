#pragma once

// Command lines and the UTF-8 arguments the runner must make of them. Shared by the tests on our
// stand-in and by the program that checks the same rows against the real system.

#include <string>
#include <vector>

struct ArgumentCase {
  const char* name;
  std::wstring arguments;  // the command line after the program name
  std::vector<std::string> expected;
};

inline std::vector<ArgumentCase> argumentCases() {
  const std::wstring unpairedHigh(1, static_cast<wchar_t>(0xD800));
  const std::wstring unpairedLow(1, static_cast<wchar_t>(0xDC00));
  const std::wstring smiley{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  return {
      {"no arguments", L"", {}},
      {"three with the middle one empty", L"first \"\" third", {"first", "", "third"}},
      {"unpaired high surrogate becomes empty in place",
       L"before " + unpairedHigh + L" after",
       {"before", "", "after"}},
      {"unpaired low surrogate inside an argument", L"a" + unpairedLow + L"b c", {"", "c"}},
      {"e acute arrives as C3 A9", L"caf\u00e9", {"caf\xC3\xA9"}},
      {"surrogate pair arrives as four bytes", smiley, {"\xF0\x9F\x98\x80"}},
      {"quoted blanks stay in one argument", L"\"a b\"\tc", {"a b", "c"}},
      {"backslash escapes a quote", L"a\\\"b", {"a\"b"}},
      {"even backslashes before a quote are halved", L"\"a\\\\\" b", {"a\\", "b"}},
      {"backslashes elsewhere are literal", L"a\\\\b\\ c\\", {"a\\\\b\\", "c\\"}},
      {"doubled quote inside quotes is literal", L"\"a\"\"b\"", {"a\"b"}},
      {"doubled quote closes the quoted part", L"\"a\"\"b c\"", {"a\"b", "c"}},
      {"empty quotes glue to their neighbours", L"a\"\"b", {"ab"}},
      {"runs of blanks separate once", L"  a   b  ", {"a", "b"}},
  };
}
