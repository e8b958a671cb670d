// The engine on Qt: loads the application library, hosts its root view in a widget that the
// runner attaches to its window, and runs the messenger that the plug-ins answer on.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <map>

#include "engine/app_entry.h"
#include "engine/engine_api.h"
#include "engine/messenger.h"

#ifndef _WIN32
#include "win32/qt_bridge.h"
#endif

namespace {

// The project's relative paths use the Windows separator; Qt takes either on Windows.
QString toQtPath(const std::wstring& path) {
  QString text = QString::fromStdWString(path);
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(text);
}

class QtPluginRegistrar : public PluginRegistrar {
 public:
  QtPluginRegistrar(Messenger* messenger, QWidget* view, std::function<bool()>* closeRequest)
      : messenger_(messenger), view_(view), closeRequest_(closeRequest) {}
  Messenger* messenger() override { return messenger_; }
  QWidget* view() override { return view_; }
  void setCloseRequestHandler(std::function<bool()> handler) override { *closeRequest_ = std::move(handler); }

 private:
  Messenger* messenger_;
  QPointer<QWidget> view_;
  std::function<bool()>* closeRequest_;  // the engine's, which owns this registrar
};

class QtEngineView : public EngineView {
 public:
  QtEngineView(int width, int height) : widget_(new QWidget) {
    widget_->setObjectName(QStringLiteral("EngineView"));
    widget_->resize(width, height);
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  ~QtEngineView() override { delete widget_; }

  HWND nativeWindow() const override { return Win32HandleForWidget(widget_); }
  QWidget* widget() const { return widget_; }

  void setContent(QWidget* root) {
    if (!widget_) return;
    widget_->layout()->addWidget(root);
  }

 private:
  QPointer<QWidget> widget_;
};

class QtEngine : public EngineInstance, public AppHost {
 public:
  QtEngine(const EngineProject& project, QtEngineView* view) : project_(project), view_(view) {}
  ~QtEngine() override {
    // Only an application that was started has work to end; one whose entry never ran is not
    // started now.
    if (started_ && quit_) quit_();
  }

  // Loads the application library; the entry point runs later, on the event loop, once the
  // runner has registered the plug-ins.
  bool load() {
    library_.setFileName(toQtPath(project_.appLibraryPath()));
    if (!library_.load()) {
      std::fprintf(stderr, "Cannot load the application: %s\n", qPrintable(library_.errorString()));
      return false;
    }
    entry_ = reinterpret_cast<KelvoraAppMain>(library_.resolve(kAppEntrySymbol));
    if (!entry_) {
      std::fprintf(stderr, "The application has no entry point %s\n", kAppEntrySymbol);
      return false;
    }
    quit_ = reinterpret_cast<KelvoraAppQuit>(library_.resolve(kAppQuitSymbol));
    QTimer::singleShot(0, &context_, [this] {
      started_ = true;
      entry_(this);
    });
    return true;
  }

  // EngineInstance
  PluginRegistrar* registrarForPlugin(const std::string& pluginName) override {
    auto& registrar = registrars_[pluginName];
    if (!registrar) registrar = std::make_unique<QtPluginRegistrar>(&messenger_, view_->widget(), &closeRequest_);
    return registrar.get();
  }
  void setNextFrameCallback(std::function<void()> callback) override { nextFrame_ = std::move(callback); }
  void reloadSystemFonts() override {
    // Qt has no font cache to drop; re-applying the font makes every widget lay out again.
    QApplication::setFont(QApplication::font());
  }

  // A frame: the view's widgets rendered once, then the frame callback.
  void drawFrame() {
    if (view_->widget()) (void)view_->widget()->grab();
    if (auto callback = std::exchange(nextFrame_, nullptr)) callback();
  }

  // Whether the window may close at the user's request: the plug-in that holds the close decides.
  bool allowsClose() const { return !closeRequest_ || closeRequest_(); }

  // AppHost
  Messenger* messenger() override { return &messenger_; }
  void setRootView(QWidget* root) override {
    view_->setContent(root);
    drawFrame();
  }
  const std::vector<std::string>& entrypointArguments() const override { return project_.entrypointArguments(); }

  const std::map<std::string, std::unique_ptr<QtPluginRegistrar>>& registrars() const { return registrars_; }

 private:
  EngineProject project_;
  QtEngineView* view_;
  QLibrary library_;
  KelvoraAppMain entry_ = nullptr;
  KelvoraAppQuit quit_ = nullptr;
  bool started_ = false;
  ChannelMessenger messenger_;
  std::map<std::string, std::unique_ptr<QtPluginRegistrar>> registrars_;
  std::function<void()> nextFrame_;
  std::function<bool()> closeRequest_;
  QObject context_;
};

class QtEngineViewController : public EngineViewController {
 public:
  QtEngineViewController(int width, int height, const EngineProject& project) {
    view_ = std::make_unique<QtEngineView>(width, height);
    auto engine = std::make_unique<QtEngine>(project, view_.get());
    if (engine->load()) {
      engine_ = std::move(engine);
    } else {
      std::fprintf(stderr, "Failed to create view controller.\n");
    }
  }
  ~QtEngineViewController() override {
    // The plug-ins' registrars point at the view: the engine goes first.
    engine_.reset();
    view_.reset();
  }

  EngineInstance* engine() const override { return engine_.get(); }
  EngineView* view() const override { return engine_ ? view_.get() : nullptr; }

  void forceRedraw() override {
    if (!engine_) return;
    QTimer::singleShot(0, &context_, [this] { engine_->drawFrame(); });
  }

  std::optional<LRESULT> handleTopLevelWindowProc(HWND, UINT message, WPARAM, LPARAM) override {
    // A close the application holds (an exam running) is handled here: the window stays, and the
    // application asks the student. Qt delivers input to the view itself.
    if (message == WM_CLOSE && engine_ && !engine_->allowsClose()) return 0;
    return std::nullopt;
  }

 private:
  std::unique_ptr<QtEngineView> view_;
  std::unique_ptr<QtEngine> engine_;
  QObject context_;
};

}  // namespace

EngineProject::EngineProject(const std::wstring& dataFolder)
    : assetsPath_(dataFolder + L"\\assets"),
      icuDataPath_(dataFolder + L"\\icudtl.dat"),
      appLibraryPath_(dataFolder + L"\\app.so") {}

std::unique_ptr<EngineViewController> CreateEngineViewController(int width, int height, const EngineProject& project) {
  return std::make_unique<QtEngineViewController>(width, height, project);
}

UINT EngineGetDpiForMonitor(HMONITOR monitor) { return Win32MonitorDpi(monitor); }

void EngineResyncOutputStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
}
