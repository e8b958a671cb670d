// The command line as the application receives it: split by the Windows rules, then UTF-8.
#include <gtest/gtest.h>
#include <qt_bridge.h>

#include "argument_cases.h"
#include "utils.h"

#include <ostream>

// Rows print by name in failure messages.
inline void PrintTo(const ArgumentCase& row, std::ostream* out) { *out << row.name; }

namespace runner_arguments_test {

class RunnerArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(RunnerArguments, ArriveAsUtf8InCommandLineOrder) {
  // A program path with a blank, quoted, as the shell starts it.
  const std::wstring program = L"\"C:\\Program Files\\Kelvora\\kelvora.exe\"";
  const ArgumentCase& row = GetParam();
  // The row without arguments gets the program alone, with no blank after it; the other rows are
  // joined to it by one blank.
  Win32SetCommandLine(row.arguments.empty() ? program : program + L" " + row.arguments);
  EXPECT_EQ(CommandLineArgumentsUtf8(), row.expected) << row.name;
}

// Without quotes the first blank ends the program path, and that first part is not an argument, so
// only "--flag" is left.
TEST(RunnerArgumentsProgram, AnUnquotedProgramPathEndsAtTheFirstBlank) {
  Win32SetCommandLine(L"C:\\kelvora\\kelvora.exe --flag");
  EXPECT_EQ(CommandLineArgumentsUtf8(), std::vector<std::string>{"--flag"});
}

INSTANTIATE_TEST_SUITE_P(Rows, RunnerArguments, ::testing::ValuesIn(argumentCases()));

struct Utf16Row {
  const char* name;
  // Separate code units rather than a string literal, so that a row can hold surrogates without
  // their partner.
  std::vector<wchar_t> utf16;  // without the terminator
  std::string utf8;
};

// Lives in the namespace of Utf16Row because GoogleTest finds PrintTo by argument-dependent
// lookup; the overload for the global ArgumentCase is global for the same reason.
void PrintTo(const Utf16Row& row, std::ostream* out) { *out << row.name; }

class RunnerUtf16ToUtf8 : public ::testing::TestWithParam<Utf16Row> {};

TEST_P(RunnerUtf16ToUtf8, ConvertsStrictlyAndIsEmptyOnFailure) {
  std::vector<wchar_t> text = GetParam().utf16;
  // Utf16ToUtf8 gets only a pointer, so the text must carry its own end. For the empty row this
  // also makes data() point at a real terminator.
  text.push_back(L'\0');
  EXPECT_EQ(Utf16ToUtf8(text.data()), GetParam().utf8) << GetParam().name;
}

// The pair D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8. In the
// failing rows the whole result is empty: the valid letter beside the surrogate is not kept
// either.
INSTANTIATE_TEST_SUITE_P(Rows, RunnerUtf16ToUtf8,
                         ::testing::Values(Utf16Row{"empty", {}, ""}, Utf16Row{"ascii", {L'a', L'b', L'c'}, "abc"},
                                           Utf16Row{"e acute", {0x00E9}, "\xC3\xA9"},
                                           Utf16Row{"euro sign", {0x20AC}, "\xE2\x82\xAC"},
                                           Utf16Row{"surrogate pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
                                           Utf16Row{"unpaired high at the end", {L'a', 0xD800}, ""},
                                           Utf16Row{"unpaired low", {0xDC00, L'a'}, ""},
                                           Utf16Row{"high followed by a letter", {0xD800, L'a'}, ""}));

// Kept apart from the rows because their vectors always yield a valid pointer.
TEST(RunnerUtf16ToUtf8Null, NullGivesEmpty) { EXPECT_EQ(Utf16ToUtf8(nullptr), ""); }

}  // namespace runner_arguments_test
