#pragma once

// The contract between the engine and the application library it loads: one exported
// function, called once on the UI thread after the plug-ins were registered.

#include <string>
#include <vector>

class Messenger;
class QWidget;

// What the engine offers the application.
class AppHost {
 public:
  virtual ~AppHost() = default;
  virtual Messenger* messenger() = 0;
  // Shows the application's root view in the engine's view; the engine owns it from then on.
  virtual void setRootView(QWidget* root) = 0;
  // Handed over by the runner; the application does not read them.
  virtual const std::vector<std::string>& entrypointArguments() const = 0;
};

extern "C" {
using KelvoraAppMain = void (*)(AppHost* host);
using KelvoraAppQuit = void (*)();
}

inline constexpr const char* kAppEntrySymbol = "kelvora_app_main";
// Optional: called once on the UI thread when the engine goes, after the window has closed, so
// that the application's work still running can end before the process does.
inline constexpr const char* kAppQuitSymbol = "kelvora_app_quit";
