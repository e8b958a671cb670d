// A small engine for the runner's tests: its view is a plain widget, its frames come on demand.
#include "fake_engine.h"

#include <qt_bridge.h>

#include <map>
#include <memory>

namespace {

// Registrars are opaque to the runner: distinct addresses, one per registration name.
std::map<std::string, std::unique_ptr<char>>& registrars() {
  // The map stands apart from FakeEngineState, so resetFakeEngine leaves it alone and a name keeps
  // the same registrar address from one test to the next.
  static std::map<std::string, std::unique_ptr<char>> map;
  return map;
}

class FakeEngineInstance : public EngineInstance {
 public:
  PluginRegistrar* registrarForPlugin(const std::string& pluginName) override {
    fakeEngine().calls.push_back("registrarForPlugin " + pluginName);
    // operator[] adds an empty slot for a name asked for the first time; asking again finds the
    // filled slot and returns the same address.
    auto& slot = registrars()[pluginName];
    if (!slot) slot = std::make_unique<char>();
    // The pointer is an identity only. Behind it lies a single char, so it may be compared but
    // never dereferenced as a PluginRegistrar.
    return reinterpret_cast<PluginRegistrar*>(slot.get());
  }
  void setNextFrameCallback(std::function<void()> callback) override {
    fakeEngine().calls.emplace_back("setNextFrameCallback");
    fakeEngine().nextFrame = std::move(callback);
  }
  void reloadSystemFonts() override { ++fakeEngine().fontReloads; }
};

class FakeEngineView : public EngineView {
 public:
  explicit FakeEngineView(QWidget* widget) : handle_(Win32HandleForWidget(widget)) {}
  HWND nativeWindow() const override { return handle_; }

 private:
  HWND handle_;
};

class FakeEngineViewController : public EngineViewController {
 public:
  // A failure does not throw: failEngine leaves both engine() and view() null, failView only
  // view(). The controller is counted before either early return, so the decrement in the
  // destructor balances in every case.
  FakeEngineViewController(int width, int height) {
    ++fakeEngine().liveControllers;
    fakeEngine().viewSize = QSize(width, height);
    if (fakeEngine().failEngine) return;
    engine_ = std::make_unique<FakeEngineInstance>();
    if (fakeEngine().failView) return;
    // Made without a parent, so until someone adopts it the controller is its only owner.
    widget_ = new QWidget();
    fakeEngine().view = widget_;
    view_ = std::make_unique<FakeEngineView>(widget_);
  }
  ~FakeEngineViewController() override {
    --fakeEngine().liveControllers;
    fakeEngine().nextFrame = nullptr;
    // If a parent widget was destroyed first and took the view with it, the QPointer is already
    // null and this delete does nothing.
    delete widget_.data();
  }
  EngineInstance* engine() const override { return engine_.get(); }
  EngineView* view() const override { return view_.get(); }
  void forceRedraw() override { fakeEngine().calls.push_back("forceRedraw"); }
  std::optional<LRESULT> handleTopLevelWindowProc(HWND, UINT message, WPARAM, LPARAM) override {
    // With no claimedMessage set the comparison is false for every message, so nothing is claimed
    // by default.
    if (fakeEngine().claimedMessage == message) return 0;
    return std::nullopt;
  }

 private:
  std::unique_ptr<FakeEngineInstance> engine_;
  QPointer<QWidget> widget_;
  std::unique_ptr<FakeEngineView> view_;
};

}  // namespace

FakeEngineState& fakeEngine() {
  static FakeEngineState state;
  return state;
}

// Call it while no controller is alive: liveControllers goes back to 0, and a controller destroyed
// afterwards would take it to -1.
void resetFakeEngine() { fakeEngine() = FakeEngineState{}; }

void fireNextFrame() {
  // Taken out before it runs, so the callback may set the next one, or destroy the controller,
  // without touching the function being executed. The explicit nullptr is needed because a
  // moved-from std::function has no specified content.
  auto callback = std::move(fakeEngine().nextFrame);
  fakeEngine().nextFrame = nullptr;
  if (callback) callback();
}

std::string fakeRegistrarName(PluginRegistrar* registrar) {
  for (const auto& [name, slot] : registrars()) {
    if (reinterpret_cast<PluginRegistrar*>(slot.get()) == registrar) return name;
  }
  return {};
}

EngineProject::EngineProject(const std::wstring& dataFolder)
    : assetsPath_(dataFolder + L"\\assets"),
      icuDataPath_(dataFolder + L"\\icudtl.dat"),
      appLibraryPath_(dataFolder + L"\\app.so") {}

std::unique_ptr<EngineViewController> CreateEngineViewController(int width, int height, const EngineProject& project) {
  // Recorded before the controller is built, so the project's values can be checked even when the
  // engine or view is told to fail.
  fakeEngine().arguments = project.entrypointArguments();
  fakeEngine().assetsPath = project.assetsPath();
  fakeEngine().icuDataPath = project.icuDataPath();
  fakeEngine().appLibraryPath = project.appLibraryPath();
  return std::make_unique<FakeEngineViewController>(width, height);
}

UINT EngineGetDpiForMonitor(HMONITOR monitor) { return Win32MonitorDpi(monitor); }

void EngineResyncOutputStreams() {}
