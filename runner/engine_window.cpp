/*
 * Ties the engine's lifetime to the native window. Creation builds the controller at the client
 * size, registers the plug-ins, attaches the view and leaves the window hidden until a frame
 * callback shows it. Afterwards each message is offered to the engine before the base class, and
 * destruction drops the controller first.
 */
#include "engine_window.h"

#include <optional>

#include "plugin_registrant.h"

EngineWindow::EngineWindow(const EngineProject& project) : project_(project) {}

EngineWindow::~EngineWindow() = default;

bool EngineWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) return false;

  const RECT frame = ClientRect();
  viewController_ = CreateEngineViewController(frame.right - frame.left, frame.bottom - frame.top, project_);
  // Returning false here reports the creation as failed before any plug-in is registered or
  // content attached.
  if (!viewController_ || viewController_->engine() == nullptr || viewController_->view() == nullptr) return false;

  RegisterAllPlugins(viewController_->engine());
  AttachContent(viewController_->view()->nativeWindow());
  // Hidden until there is something to see.
  viewController_->engine()->setNextFrameCallback([this]() { Show(); });
  // So that a first frame comes even before the application draws.
  viewController_->forceRedraw();
  return true;
}

void EngineWindow::OnWindowDestroyed() {
  // With the pointer null, messages that arrive during the rest of the teardown skip the engine in
  // HandleMessage.
  if (viewController_) viewController_ = nullptr;
  Win32Window::OnWindowDestroyed();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  // The engine sees top-level messages first.
  if (viewController_) {
    const std::optional<LRESULT> result = viewController_->handleTopLevelWindowProc(window, message, wparam, lparam);
    if (result) return *result;
  }

  switch (message) {
    case WM_FONTCHANGE:
      if (viewController_ && viewController_->engine() != nullptr) viewController_->engine()->reloadSystemFonts();
      break;
  }

  return Win32Window::HandleMessage(window, message, wparam, lparam);
}
