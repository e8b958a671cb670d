/*
 * Runs a top-level window that hosts one content window and keeps it filling the client area.
 * Create registers the shared window class if needed and passes the object to CreateWindowExW;
 * WM_NCCREATE then ties object and handle together, and later messages reach HandleMessage through
 * that link. Closing may start from Destroy or from the system, and both paths meet in WM_DESTROY.
 * A count of live objects decides when the class is unregistered.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "engine/engine_api.h"

namespace {

constexpr const wchar_t kWindowClassName[] = L"KELVORA_RUNNER_WINDOW";

// Older SDK headers lack the name of this window attribute.
constexpr DWORD kUseImmersiveDarkMode = 20;

constexpr const wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";

// Live window objects; the class is unregistered when the last one goes.
int activeWindowCount = 0;

using EnableNonClientDpiScalingFunction = BOOL WINAPI(HWND);

// Lets the system scale the title bar with the DPI; the call is missing on older systems.
void EnableFullDpiSupportIfAvailable(HWND window) {
  HMODULE user32 = ::LoadLibraryA("User32.dll");
  if (user32 == nullptr) return;
  // Found at run time, so the program still starts where User32.dll doesn't export it. The pointer
  // must be used before FreeLibrary drops the reference.
  auto* enable = reinterpret_cast<EnableNonClientDpiScalingFunction*>(
      reinterpret_cast<void (*)()>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
  ::FreeLibrary(user32);
}

double ScaleFor(UINT dpi) { return dpi / 96.0; }

// Truncates toward zero: 801 at a scale of 1.25 is 1001.25 and gives 1001.
int Scale(int value, double scale) { return static_cast<int>(value * scale); }

}  // namespace

// Registers the runner's window class once per process and unregisters it on request.
class WindowClassRegistrar {
 public:
  static WindowClassRegistrar* GetInstance() {
    // Never deleted, so a window object destroyed late in process exit can still unregister the
    // class.
    static WindowClassRegistrar* instance = new WindowClassRegistrar();
    return instance;
  }

  const wchar_t* GetWindowClass() {
    if (!classRegistered_) {
      WNDCLASSW windowClass{};
      windowClass.style = CS_HREDRAW | CS_VREDRAW;
      windowClass.lpfnWndProc = Win32Window::WndProc;
      windowClass.cbClsExtra = 0;
      windowClass.cbWndExtra = 0;
      windowClass.hInstance = ::GetModuleHandleW(nullptr);
      windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(101));
      windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
      // With no brush the system doesn't paint a background before the content draws.
      windowClass.hbrBackground = nullptr;
      windowClass.lpszMenuName = nullptr;
      windowClass.lpszClassName = kWindowClassName;
      // A failure shows up as a failed window creation.
      ::RegisterClassW(&windowClass);
      classRegistered_ = true;
    }
    return kWindowClassName;
  }

  void UnregisterWindowClass() {
    ::UnregisterClassW(kWindowClassName, nullptr);
    // Lets the next GetWindowClass register the class again, for a window created after the last
    // one went.
    classRegistered_ = false;
  }

 private:
  WindowClassRegistrar() = default;
  bool classRegistered_ = false;
};

Win32Window::Win32Window() { ++activeWindowCount; }

Win32Window::~Win32Window() {
  // Must come before Destroy, which unregisters the class only when it sees a count of zero.
  --activeWindowCount;
  Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size) {
  // Closes an earlier window first, so Create can be called again on the same object.
  Destroy();
  const wchar_t* windowClass = WindowClassRegistrar::GetInstance()->GetWindowClass();

  const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
  // The unscaled origin picks the monitor, and that monitor's DPI then scales origin and size: at
  // 144 DPI, 10 becomes 15 and 1280 becomes 1920.
  HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
  const double scale = ScaleFor(EngineGetDpiForMonitor(monitor));

  // The last argument comes back in WM_NCCREATE, where WndProc sets windowHandle_ before this call
  // returns.
  HWND window = ::CreateWindowExW(0, windowClass, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(origin.x, scale),
                                  Scale(origin.y, scale), Scale(size.width, scale), Scale(size.height, scale), nullptr,
                                  nullptr, ::GetModuleHandleW(nullptr), this);
  if (window == nullptr) return false;
  ApplyTitleBarTheme(window);
  return OnWindowCreated();
}

// True means the window was already visible, so a first successful show returns false.
bool Win32Window::Show() { return ::ShowWindow(windowHandle_, SW_SHOWNORMAL) != 0; }

// DestroyWindow sends WM_DESTROY before it returns, and that handler clears windowHandle_ and
// calls Destroy again. The nested call finds no handle and so doesn't destroy twice, but
// OnWindowDestroyed runs in both calls, and also when no window exists, so it has to tolerate
// repeats.
void Win32Window::Destroy() {
  OnWindowDestroyed();
  if (windowHandle_ != nullptr) {
    ::DestroyWindow(windowHandle_);
    windowHandle_ = nullptr;
  }
  if (activeWindowCount == 0) WindowClassRegistrar::GetInstance()->UnregisterWindowClass();
}

// Needs a created window. The handle is kept so that WM_SIZE can resize the content and
// WM_ACTIVATE can return focus to it.
void Win32Window::AttachContent(HWND content) {
  contentHandle_ = content;
  ::SetParent(content, windowHandle_);
  const RECT frame = ClientRect();
  ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  ::SetFocus(contentHandle_);
}

void Win32Window::SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }

RECT Win32Window::ClientRect() const {
  RECT frame{};
  ::GetClientRect(windowHandle_, &frame);
  return frame;
}

// The result becomes that of Create; false reports failure but leaves the window in place until
// Destroy.
bool Win32Window::OnWindowCreated() { return true; }

void Win32Window::OnWindowDestroyed() {}

LRESULT CALLBACK Win32Window::WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  // Handling continues to DefWindowProcW, whose result lets the creation go on. A message that
  // arrives before this one finds no stored object and gets default handling.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    EnableFullDpiSupportIfAvailable(window);
    static_cast<Win32Window*>(create->lpCreateParams)->windowHandle_ = window;
  } else if (Win32Window* that = GetThisFromHandle(window)) {
    return that->HandleMessage(window, message, wparam, lparam);
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

Win32Window* Win32Window::GetThisFromHandle(HWND window) noexcept {
  return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared first, so that Destroy does its cleanup without calling DestroyWindow on a window
      // already going away.
      windowHandle_ = nullptr;
      Destroy();
      if (quitWhenClosed_) ::PostQuitMessage(0);
      return 0;

    case WM_DPICHANGED: {
      // Taking the suggested rectangle keeps the window's apparent size on the new monitor; a
      // resulting WM_SIZE then refits the content.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE: {
      if (contentHandle_ != nullptr) {
        const RECT frame = ClientRect();
        ::MoveWindow(contentHandle_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
      }
      return 0;
    }

    case WM_ACTIVATE:
      // Keyboard input belongs to the content window, so focus is handed on whenever this message
      // arrives.
      if (contentHandle_ != nullptr) ::SetFocus(contentHandle_);
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED: ApplyTitleBarTheme(windowHandle_); return 0;
  }
  return ::DefWindowProcW(windowHandle_, message, wparam, lparam);
}

void ApplyTitleBarTheme(HWND window) {
  DWORD lightTheme = 0;
  DWORD size = sizeof(lightTheme);
  const LSTATUS result = ::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightTheme, RRF_RT_REG_DWORD,
                                        nullptr, &lightTheme, &size);
  // When the setting can't be read, the title bar keeps its present look.
  if (result != ERROR_SUCCESS) return;
  // The setting says whether apps are light, so it is inverted: 0 gives TRUE for dark mode, and
  // other values give FALSE.
  const BOOL darkMode = lightTheme == 0 ? TRUE : FALSE;
  ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &darkMode, sizeof(darkMode));
}
