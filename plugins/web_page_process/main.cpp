// The web page process: shows the program's web pages on the browser engine, apart from the
// program itself, so the engine costs nothing until a page opens and a crashing page cannot take
// the program (and a running exam) with it. The web view plug-ins start it on first use and talk
// to it in JSON lines: commands on standard input, reports on standard output.
//
//   kelvora_web_page --profile <folder>
//
// Commands: {"cmd":"open","id":1,"url":"https://…","title":"…","width":1280,"height":720,
//            "player":true,"embedded":false}, {"cmd":"close","id":1}, {"cmd":"raise","id":1},
//           {"cmd":"capture","id":1,"path":"…png"}.
// Reports:  {"event":"embeddable","id":1,"winId":123}, {"event":"urlRequested","id":1,"url":"…"},
//           {"event":"loaded","id":1,"ok":true}, {"event":"openExternal","url":"…"},
//           {"event":"captured","id":1,"ok":true}, {"event":"closed","id":1}.

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

void report(const QJsonObject& message) {
  const QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
  std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
  std::fflush(stdout);
}

bool isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// A page that loads only web addresses at its top level, reports every top-level request, and
// hands links that want a new window to the program, which gives web addresses to the browser.
class Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, int id, QObject* parent) : QWebEnginePage(profile, parent), id_(id) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
              setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest& request) {
      if (isWebAddress(request.requestedUrl()))
        report({{"event", "openExternal"}, {"url", request.requestedUrl().toString()}});
    });
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
      report({{"event", "loaded"}, {"id", id_}, {"ok", ok}});
    });
  }

 protected:
  // A page's own dialogs would hold every page of this process in a nested loop (and a window
  // closed under one brings the process down): they are answered as dismissed.
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) {
      const QString scheme = url.scheme().toLower();
      return scheme != QLatin1String("file") && scheme != QLatin1String("javascript") && scheme != QLatin1String("qrc");
    }
    report({{"event", "urlRequested"}, {"id", id_}, {"url", url.toString()}});
    return isWebAddress(url);
  }

 private:
  int id_;
};

class PageWindow : public QWebEngineView {
 public:
  PageWindow(QWebEngineProfile* profile, int id) : id_(id) {
    setAttribute(Qt::WA_DeleteOnClose);
    setPage(new Page(profile, id, this));
  }
  ~PageWindow() override { report({{"event", "closed"}, {"id", id_}}); }

  // A window of its own over the program: a way out inside it, the round cross at the top right
  // and Escape, as the program's own sheets have (a page in fullscreen leaves that first).
  void addWayOut() {
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("pageWindowClose"));
    close_->setText(QStringLiteral("\u2715"));
    close_->setToolTip(QStringLiteral("Close"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setFixedSize(36, 36);
    close_->setStyleSheet(
        QStringLiteral("QToolButton { border-radius: 18px; background: rgba(0, 0, 0, 150); "
                       "color: white; font-size: 16px; font-weight: 700; border: none; }"
                       "QToolButton:hover { background: rgba(0, 0, 0, 210); }"));
    connect(close_, &QToolButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
      if (isFullScreen()) {
        showNormal();
        return;
      }
      close();
    });
    placeWayOut();
  }

  // Opens at `wanted` where the screen's free area (the taskbar's room left out) holds it with its
  // title bar, else as large as it holds; a player keeps its video's shape.
  void fitToScreen(QSize wanted, bool keepShape) {
    wanted_ = wanted;
    keepShape_ = keepShape;
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
      resize(wanted);
      return;
    }
    // The native window knows its frame once it exists (some window managers tell it only once
    // the window shows: then it is fitted again).
    (void)winId();
    fittedMargins_ = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect free = screen->availableGeometry();
    const QSize frame(fittedMargins_.left() + fittedMargins_.right(), fittedMargins_.top() + fittedMargins_.bottom());
    const QSize room = (free.size() - frame).expandedTo(QSize(1, 1));
    QSize size = wanted;
    if (size.width() > room.width() || size.height() > room.height())
      size = keepShape ? size.scaled(room, Qt::KeepAspectRatio) : size.boundedTo(room);
    resize(size);
    const QSize outer = size + frame;
    move(free.x() + (free.width() - outer.width()) / 2, free.y() + (free.height() - outer.height()) / 2);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWebEngineView::resizeEvent(event);
    placeWayOut();
  }

  bool event(QEvent* event) override {
    // A close's deleteLater ends the window inside the base's handling: nothing of it is left to read.
    if (event->type() == QEvent::DeferredDelete) return QWebEngineView::event(event);
    const bool done = QWebEngineView::event(event);
    // The window manager framed the window after it showed: fitted again with the frame it has.
    if (wanted_.isValid() && (event->type() == QEvent::Move || event->type() == QEvent::Show) && windowHandle() &&
        windowHandle()->frameMargins() != fittedMargins_)
      fitToScreen(wanted_, keepShape_);
    return done;
  }
  // The page alone, as the engine painted it.
  QImage grabPage() {
    const bool shown = close_ && close_->isVisible();
    if (shown) close_->hide();
    const QImage picture = grab().toImage();
    if (shown) close_->show();
    return picture;
  }

 protected:
  // The page's own view comes in over the children: the cross stays on top.
  void childEvent(QChildEvent* event) override {
    QWebEngineView::childEvent(event);
    if (close_ && event->added()) QTimer::singleShot(0, close_.data(), [button = close_] { button->raise(); });
  }

 private:
  void placeWayOut() {
    if (!close_) return;
    close_->move(width() - close_->width() - 16, 16);
    close_->raise();
  }

  int id_;
  QPointer<QToolButton> close_;
  QSize wanted_;
  bool keepShape_ = false;
  QMargins fittedMargins_;
};

class PageProcess : public QObject {
 public:
  explicit PageProcess(const QString& profileFolder) : profile_(QStringLiteral("kelvora"), this) {
    // Cookies, storage and cache of the user's own: the folder is given by the program, inside the
    // user's application data, never a folder that every user of the machine can read.
    QDir().mkpath(profileFolder);
    // Cookies are sign-ins: for the user alone, whatever the folder above lets others read.
    QFile::setPermissions(profileFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    profile_.setPersistentStoragePath(profileFolder);
    profile_.setCachePath(QDir(profileFolder).filePath(QStringLiteral("cache")));
    profile_.setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    connect(&profile_, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });
  }
  // The pages go before the profile they use.
  ~PageProcess() override { closeAll(); }

  void closeAll() {
    const auto windows = windows_;
    for (const QPointer<PageWindow>& window : windows) delete window.data();
  }

  void handle(const QByteArray& line) {
    const QJsonObject command = QJsonDocument::fromJson(line).object();
    const QString name = command.value(QLatin1String("cmd")).toString();
    const int id = command.value(QLatin1String("id")).toInt();
    if (name == QLatin1String("open")) {
      open(id, command);
    } else if (name == QLatin1String("close")) {
      if (PageWindow* window = windows_.value(id)) window->close();
    } else if (name == QLatin1String("raise")) {
      if (PageWindow* window = windows_.value(id)) {
        window->show();
        window->raise();
        window->activateWindow();
      }
    } else if (name == QLatin1String("capture")) {
      capture(id, command.value(QLatin1String("path")).toString(), 50);
    }
  }

 private:
  // The engine paints a loaded page a little later, apart from the load: a picture of one colour
  // is taken again, a few times, before it counts as what the page shows.
  void capture(int id, const QString& path, int triesLeft) {
    PageWindow* window = windows_.value(id);
    if (!window) {
      report({{"event", "captured"}, {"id", id}, {"ok", false}});
      return;
    }
    // Whether the page itself has been painted is judged without the window's own close control.
    if (isOneColour(window->grabPage()) && triesLeft > 0) {
      QTimer::singleShot(100, this, [this, id, path, triesLeft] { capture(id, path, triesLeft - 1); });
      return;
    }
    report({{"event", "captured"}, {"id", id}, {"ok", window->grab().toImage().save(path)}});
  }

  static bool isOneColour(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if (line[x] != first) return false;
    }
    return true;
  }

  void open(int id, const QJsonObject& command) {
    const QUrl url(command.value(QLatin1String("url")).toString());
    if (id <= 0 || windows_.contains(id) || !isWebAddress(url)) {
      report({{"event", "closed"}, {"id", id}});
      return;
    }
    auto* window = new PageWindow(&profile_, id);
    windows_.insert(id, window);
    connect(window, &QObject::destroyed, this, [this, id] { windows_.remove(id); });
    window->setWindowTitle(command.value(QLatin1String("title")).toString());
    const QSize wanted(command.value(QLatin1String("width")).toInt(1280),
                       command.value(QLatin1String("height")).toInt(720));
    const bool player = command.value(QLatin1String("player")).toBool();
    QWebEngineSettings* settings = window->page()->settings();
    // A player page starts its media at once: it was opened by the student's own click.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !player);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    if (command.value(QLatin1String("embedded")).toBool()) {
      // Shown inside the program's window, which frames and sizes it.
      window->resize(wanted);
      window->setWindowFlag(Qt::FramelessWindowHint);
      report({{"event", "embeddable"}, {"id", id}, {"winId", QString::number(window->winId())}});
    } else {
      window->fitToScreen(wanted, player);
      window->addWayOut();
    }
    window->show();
    window->load(url);
  }

  QWebEngineProfile profile_;
  QMap<int, QPointer<PageWindow>> windows_;
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer (scripts/sanitize) this process alone does not check that a sized delete
// names the size that was allocated: QtWebEngineCore, which is not built with the sanitizer, frees
// some of its own objects with another size when a page goes, and the sanitizer's suppressions
// cannot name that report (g++ 12's libasan reads interceptor_via_lib and interceptor_via_fun only
// for its interceptors, not for new-delete-type-mismatch). The browser engine is all this process
// runs besides this file, so every other check stays on here and the program's own processes keep
// this one too. ASAN_OPTIONS given in the environment still add to this.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_LINUX
  // Chromium's sandbox cannot run as root; anywhere else it stays on.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
  // The engine's account of its start-up settings is of no use in the program's log.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  // The engine shares its OpenGL contexts with the widgets; this process is the only one that pays.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);

  QString profileFolder;
  const QStringList arguments = QCoreApplication::arguments();
  const qsizetype at = arguments.indexOf(QStringLiteral("--profile"));
  if (at >= 0 && at + 1 < arguments.size()) profileFolder = arguments.at(at + 1);
  if (profileFolder.isEmpty()) {
    std::cerr << "kelvora_web_page: --profile <folder> is required\n";
    return 2;
  }
  PageProcess process(profileFolder);

  // Commands arrive on standard input; its end (the program went away) ends this process too.
  std::thread reader([&process] {
    std::string line;
    while (std::getline(std::cin, line)) {
      QByteArray bytes = QByteArray::fromStdString(line);
      QMetaObject::invokeMethod(
          &process, [&process, bytes] { process.handle(bytes); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        &process,
        [&process] {
          process.closeAll();
          QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        Qt::QueuedConnection);
  });
  reader.detach();
  return app.exec();
}
