#pragma once

#include <windows.h>

#include <string>

// A top-level window that scales itself to its monitor's DPI, routes its messages to a virtual
// handler, keeps one content window over its client area and follows the system's title-bar theme.
class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();

  // Creates the window hidden, in logical pixels scaled to the DPI of the monitor at the origin.
  // True when the window exists and OnWindowCreated succeeded.
  bool Create(const std::wstring& title, const Point& origin, const Size& size);
  // Shows the window normally; true when it was visible before.
  bool Show();
  // Releases the window and, once no window object is left, the window class.
  void Destroy();
  // Makes the child the content: re-parented, moved over the client area and focused.
  void AttachContent(HWND content);
  HWND GetHandle() const { return windowHandle_; }
  // When set, destroying the window posts the quit message.
  void SetQuitWhenClosed(bool quitWhenClosed);
  RECT ClientRect() const;

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  virtual bool OnWindowCreated();
  virtual void OnWindowDestroyed();

 private:
  friend class WindowClassRegistrar;

  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  static Win32Window* GetThisFromHandle(HWND window) noexcept;

  bool quitWhenClosed_ = false;
  HWND windowHandle_ = nullptr;
  HWND contentHandle_ = nullptr;
};

// Gives the window a dark title bar when the user's apps use the dark theme, a light one when
// they use the light theme, and leaves it alone when the setting cannot be read.
void ApplyTitleBarTheme(HWND window);
