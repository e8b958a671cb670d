#pragma once

// What the runner needs of the engine: the project, the view controller that owns the engine
// and its view, the DPI query and the output-stream resync. Free of Qt, so the runner's
// Windows sources compile against it alone.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PluginRegistrar;

// Where the engine finds the application: the asset folder, the ICU data file and the
// compiled application code, all inside one data folder, plus the entry-point arguments.
// Paths are relative to the executable's folder; the engine resolves them.
class EngineProject {
 public:
  explicit EngineProject(const std::wstring& dataFolder);

  const std::wstring& assetsPath() const { return assetsPath_; }
  const std::wstring& icuDataPath() const { return icuDataPath_; }
  const std::wstring& appLibraryPath() const { return appLibraryPath_; }

  void setEntrypointArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
  const std::vector<std::string>& entrypointArguments() const { return arguments_; }

 private:
  std::wstring assetsPath_;
  std::wstring icuDataPath_;
  std::wstring appLibraryPath_;
  std::vector<std::string> arguments_;
};

// The running engine: the application's code, its plug-in registry and its frames.
class EngineInstance {
 public:
  virtual ~EngineInstance() = default;
  // The registrar through which the named plug-in reaches the engine.
  virtual PluginRegistrar* registrarForPlugin(const std::string& pluginName) = 0;
  // Called once, after the next frame has been drawn.
  virtual void setNextFrameCallback(std::function<void()> callback) = 0;
  virtual void reloadSystemFonts() = 0;
};

// The engine's view: the child window that shows the application.
class EngineView {
 public:
  virtual ~EngineView() = default;
  virtual HWND nativeWindow() const = 0;
};

// Owns the engine and its view; releasing it shuts both down.
class EngineViewController {
 public:
  virtual ~EngineViewController() = default;
  // Null when the engine could not start.
  virtual EngineInstance* engine() const = 0;
  // Null when the view could not be made.
  virtual EngineView* view() const = 0;
  virtual void forceRedraw() = 0;
  // Offers a top-level window message to the engine first; a value means it was handled.
  virtual std::optional<LRESULT> handleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) = 0;
};

// Creates the engine on the project and a view of the given size in physical pixels. Never
// null; check engine() and view(). When the view cannot be made, writes
// "Failed to create view controller." to standard error.
std::unique_ptr<EngineViewController> CreateEngineViewController(int width, int height, const EngineProject& project);

// The DPI of a monitor, as the engine renders for it.
UINT EngineGetDpiForMonitor(HMONITOR monitor);

// Reconnects the engine's own output streams after the process got a new console.
void EngineResyncOutputStreams();
