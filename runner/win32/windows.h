/*
 * Declares the Win32 types, message numbers, flags and functions that window code needs to compile
 * without the Windows SDK. Handles are opaque pointers, each kind with its own type, and messages
 * carry their details packed into WPARAM and LPARAM by the macros below. A program registers a
 * WNDCLASSW with its procedure, creates a window of that class, and then receives messages through
 * the procedure. Field order and numeric values are part of the interface, so change neither.
 */
#pragma once

// Our stand-in for the subset of the Win32 API that the runner uses, for systems that lack it.
// Types, constants and messages carry their Win32 values; the functions are backed by Qt
// (see qt_bridge.h). wchar_t is 32 bits wide here: every wchar_t counts as one UTF-16 code
// unit, so text is UTF-16 held in wider cells (values above 0xFFFF are invalid units).
// Windows have no non-client area: a window's rectangle is its client area.

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define _In_
#define _In_opt_

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using LSTATUS = LONG;
using HRESULT = std::int32_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using WCHAR = wchar_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPCWCH = const wchar_t*;
using LPCCH = const char*;
using LPBOOL = BOOL*;
using LPDWORD = DWORD*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using HLOCAL = void*;

// Each handle points to its own struct that is never defined here, so passing an HMONITOR where an
// HWND belongs fails to compile. The last line has no semicolon; the place of use supplies it.
#define DECLARE_STANDIN_HANDLE(name) \
  struct name##__;                   \
  using name = name##__*
DECLARE_STANDIN_HANDLE(HWND);
DECLARE_STANDIN_HANDLE(HINSTANCE);
DECLARE_STANDIN_HANDLE(HMONITOR);
DECLARE_STANDIN_HANDLE(HICON);
DECLARE_STANDIN_HANDLE(HCURSOR);
DECLARE_STANDIN_HANDLE(HBRUSH);
DECLARE_STANDIN_HANDLE(HMENU);
DECLARE_STANDIN_HANDLE(HKEY);
#undef DECLARE_STANDIN_HANDLE
using HMODULE = HINSTANCE;
using FARPROC = INT_PTR (*)();

#ifndef TRUE
// Guarded because other headers may define these names as well.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Signed, as a monitor left of or above the primary one has negative coordinates.
struct POINT {
  LONG x;
  LONG y;
};

// The right and bottom edges are exclusive: a window 800 wide at left 100 has right 900, and width
// is right - left. QRect::right() would give 899.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// The height and y fields come before width and x, which matters when filling the struct by
// position. lpCreateParams carries the last argument of CreateWindowExW to the window procedure.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

// The result is unsigned, so a packed coordinate of -1 reads back as 65535 unless it is cast to a
// signed 16-bit type.
#define LOWORD(l) (static_cast<WORD>(static_cast<std::uintptr_t>(l) & 0xffff))
// For 0x00900060 this gives 0x90, or 144, while LOWORD gives 0x60, or 96.
#define HIWORD(l) (static_cast<WORD>((static_cast<std::uintptr_t>(l) >> 16) & 0xffff))
// Each half keeps just 16 bits, so 70000 becomes 4464. The high half is widened to DWORD before
// the shift, because a WORD would be promoted to int and could shift into its sign bit.
#define MAKELONG(a, b) (static_cast<LONG>(static_cast<WORD>(a) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
// Passing through DWORD prevents sign extension: a high word of 0x8000 gives 0x80000000 in a
// 64-bit WPARAM, not 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
// Puts a 16-bit number in a string pointer. Test such a pointer with IS_INTRESOURCE before reading
// it as text; a null pointer passes that test too.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
// wParam is one of the SIZE_ values; lParam holds the client width in its low word and the height
// in its high word.
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_FONTCHANGE 0x001D
// In Win32 this precedes WM_CREATE and its lParam points to the CREATESTRUCTW, so a procedure can
// attach its object to the window here.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
// Both words of wParam hold the new DPI, and lParam points to a suggested window RECT.
#define WM_DPICHANGED 0x02E0
#define WM_DWMCOLORIZATIONCOLORCHANGED 0x0320
// A window class numbers its private messages from here up, clear of the system ones.
#define WM_USER 0x0400

// WM_ACTIVATE and WM_SIZE details.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
// Same value as SW_SHOWNORMAL, just as SW_MAXIMIZE equals SW_SHOWMAXIMIZED, so a switch can list
// one name of each pair but not both.
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

// Class and window styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define WS_OVERLAPPED 0x00000000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_THICKFRAME 0x00040000L
#define WS_SYSMENU 0x00080000L
// Two bits, so test it with (style & WS_CAPTION) == WS_CAPTION. WS_OVERLAPPED is zero and can't be
// tested with & at all.
#define WS_CAPTION 0x00C00000L
#define WS_VISIBLE 0x10000000L
#define WS_CHILD 0x40000000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// The lowest int, a marker to compare for equality and not a coordinate to scale or add to.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

#define GWLP_WNDPROC (-4)
#define GWLP_USERDATA (-21)

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002

#define ATTACH_PARENT_PROCESS (static_cast<DWORD>(-1))

#define CP_UTF8 65001
#define WC_ERR_INVALID_CHARS 0x00000080

// Registry.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000001))))
#define REG_DWORD 4
// A filter bit for RegGetValueW, unlike REG_DWORD, which is the type number itself: 1 << 4 = 0x10.
#define RRF_RT_REG_DWORD 0x00000010

// Results and errors.
#define S_OK (static_cast<HRESULT>(0))
// Counts as success, so check results with SUCCEEDED or FAILED instead of comparing with S_OK.
#define S_FALSE (static_cast<HRESULT>(1))
// The top bit makes it negative and therefore a failure; the low word 0x57 is 87, the same as
// ERROR_INVALID_PARAMETER.
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057))
#define E_HANDLE (static_cast<HRESULT>(0x80070006))
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
// These codes are zero or positive, so SUCCEEDED would accept even ERROR_ACCESS_DENIED. Compare
// them with ERROR_SUCCESS.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_MORE_DATA 234L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_UNSUPPORTED_TYPE 1630L

// kernel32
DWORD GetLastError();
void SetLastError(DWORD error);
HMODULE GetModuleHandleW(LPCWSTR moduleName);
HMODULE LoadLibraryA(LPCSTR fileName);
// Cast the result to the function's real signature before calling it, and test it for null first.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
BOOL AttachConsole(DWORD processId);
BOOL AllocConsole();
BOOL IsDebuggerPresent();
LPWSTR GetCommandLineW();
HLOCAL LocalFree(HLOCAL memory);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int wideCharCount, LPSTR multiByteStr,
                        int multiByteCount, LPCCH defaultChar, LPBOOL usedDefaultChar);

// user32: classes and windows
ATOM RegisterClassW(const WNDCLASSW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
HICON LoadIconW(HINSTANCE instance, LPCWSTR iconName);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursorName);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
// In Win32 the result tells whether the window was visible before the call, not whether the call
// worked.
BOOL ShowWindow(HWND window, int command);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetClientRect(HWND window, RECT* rect);
HWND SetParent(HWND child, HWND newParent);
HWND SetFocus(HWND window);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
// Returns the previous value in Win32, so zero may mean failure or simply that nothing was stored
// before.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);

// user32: messages
BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
// Queues the message and returns, so a pointer in lparam must outlive the caller; SendMessageW
// finishes the handling before it returns.
BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exitCode);

// advapi32
LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type, PVOID data, LPDWORD dataSize);
