// The stand-in's own promises that the runner's behaviour rests on.
#include <windows.h>

#include <gtest/gtest.h>
#include <qt_bridge.h>
#include <shellapi.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>

namespace win32_standin_test {

// With length -1 the terminator is converted too, so the count is 1 byte for a, 3 for the
// replacement character, 1 for b and 1 for the zero: 6.
TEST(RunnerStandin, WideCharToMultiByteReplacesUnpairedSurrogatesUnlessAskedToFail) {
  const wchar_t text[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
  char buffer[16] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr), 6);
  EXPECT_EQ(std::string(buffer),
            "a\xEF\xBF\xBD"
            "b");
  // Cleared first, so the error read below can only come from the failing call.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, buffer, sizeof buffer, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

// An explicit length of 3 leaves the terminator out: three bytes are needed, the buffer has two,
// and the call returns 0 rather than a shortened text.
TEST(RunnerStandin, WideCharToMultiByteReportsTooSmallABuffer) {
  const wchar_t text[] = L"abc";
  char buffer[2] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 3, buffer, sizeof buffer, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

// Inside the quotes the space and the backslashes stay part of the program name, and a bare pair
// of quotes still counts as an argument, an empty one.
TEST(RunnerStandin, CommandLineToArgvWKeepsTheProgramNameAsWritten) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(L"\"C:\\a b\\x.exe\" \"\" z", &count);
  ASSERT_NE(arguments, nullptr);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::wstring(arguments[0]), L"C:\\a b\\x.exe");
  EXPECT_EQ(std::wstring(arguments[1]), L"");
  EXPECT_EQ(std::wstring(arguments[2]), L"z");
  // The array has one more slot than the count, holding null.
  EXPECT_EQ(arguments[3], nullptr);
  // LocalFree returns null when it has freed the block.
  EXPECT_EQ(LocalFree(arguments), nullptr);
}

// Key and value names are found whatever their case: written as Value, read as value.
TEST(RunnerStandin, RegistryValuesAreSetReadAndRemoved) {
  const std::wstring key = L"Software\\Kelvora\\Test";
  Win32SetRegistryDword(key, L"Value", 7);
  DWORD value = 0;
  DWORD size = sizeof value;
  EXPECT_EQ(
      RegGetValueW(HKEY_CURRENT_USER, L"software\\kelvora\\TEST", L"value", RRF_RT_REG_DWORD, nullptr, &value, &size),
      ERROR_SUCCESS);
  EXPECT_EQ(value, 7u);
  // An empty optional removes the value, after which reading reports it as not found.
  Win32SetRegistryDword(key, L"Value", std::nullopt);
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Value", RRF_RT_REG_DWORD, nullptr, &value, &size),
            ERROR_FILE_NOT_FOUND);
}

TEST(RunnerStandin, AWidgetKeepsOneHandleUntilItIsGone) {
  auto* widget = new QWidget();
  const HWND handle = Win32HandleForWidget(widget);
  EXPECT_EQ(Win32HandleForWidget(widget), handle);
  EXPECT_EQ(Win32WidgetForHandle(handle), widget);
  // The handle is a plain value that outlives the widget, so a late lookup must give null and not
  // a dangling pointer.
  delete widget;
  EXPECT_EQ(Win32WidgetForHandle(handle), nullptr);
  EXPECT_EQ(IsWindow(handle), FALSE);
}

// SetFocus on a window, as the frame does at each activation, leaves the keyboard on the control
// inside it that last had it (the field a file dialog was opened from), as Windows does.
TEST(RunnerStandin, SetFocusOnAWindowKeepsTheKeyboardOnItsControl) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  // hasFocus is true only in the active window, so the test waits for activation before it moves
  // the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(field->hasFocus());
  SetFocus(Win32HandleForWidget(&window));
  EXPECT_TRUE(field->hasFocus());
  // A window with no control of its own that had the keyboard takes it itself.
  QWidget bare;
  // A plain QWidget has the policy Qt::NoFocus until it is given another.
  bare.setFocusPolicy(Qt::StrongFocus);
  bare.show();
  bare.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&bare));
  SetFocus(Win32HandleForWidget(&bare));
  EXPECT_TRUE(bare.hasFocus());
}

// The two posted messages come out before the quit, whose return value FALSE ends a message loop
// and whose wParam carries the exit code, 5.
TEST(RunnerStandin, GetMessageWReturnsPostedMessagesInOrderThenZeroAfterQuit) {
  PostMessageW(nullptr, WM_USER + 1, 1, 0);
  PostMessageW(nullptr, WM_USER + 2, 2, 0);
  PostQuitMessage(5);
  MSG message{};
  ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
  ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 2));
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 5u);
}

}  // namespace win32_standin_test
