#pragma once

#include <memory>

#include "engine/engine_api.h"
#include "win32_window.h"

// The main window: hosts the engine's view as its content, registers the native plug-ins and
// shows itself when the engine has drawn its first frame.
class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(const EngineProject& project);
  ~EngineWindow() override;

 protected:
  bool OnWindowCreated() override;
  void OnWindowDestroyed() override;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;

 private:
  EngineProject project_;
  // Owns the engine and its view; null until the window exists and again once it is gone.
  std::unique_ptr<EngineViewController> viewController_;
};
