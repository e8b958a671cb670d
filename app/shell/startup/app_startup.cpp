#include "shell/startup/app_startup.h"

#include <kelvora/build_settings.h>
#include <QApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/common/widgets/furniture/staged_build.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/di/provider_scope.h"
#include "core/network/remote_call.h"
#include "core/platform/window_manager.h"
#include "core/startup/single_instance.h"
#include "core/state/start_detached.h"
#include "core/storage/private_files.h"
#include "core/theme/app_theme.h"
#include "core/utils/awaited_work.h"
#include "core/utils/camera_capture.h"
#include "core/utils/picture_limit.h"
#include "engine/app_entry.h"
#include "shell/app/main_app.h"
#include "shell/di/init_dependencies.h"
#include "shell/splash/splash_screen.h"
#include "shell/startup/data_folder_problem.h"

namespace {

void report(const char* step, const MethodResult& result) {
  if (!result) {
    qWarning("Window option %s failed: %s", step, qPrintable(result.error().message));
  }
}

void printFrameworkMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const char* kind = "Debug";
  switch (type) {
    case QtDebugMsg: kind = "Debug"; break;
    case QtInfoMsg: kind = "Info"; break;
    case QtWarningMsg: kind = "Warning"; break;
    case QtCriticalMsg: kind = "Error"; break;
    case QtFatalMsg: kind = "Fatal"; break;
  }
  QByteArray line = QByteArray(kind) + ": " + message.toLocal8Bit();
  if (context.file) line += QByteArray(" (") + context.file + ":" + QByteArray::number(context.line) + ")";
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
}

}  // namespace

QString kelvoraDataFolderPath() {
  const QString name = QString::fromUtf8(buildSettings::dataFolderName.data(), buildSettings::dataFolderName.size());
#ifdef Q_OS_WIN
  return QStringLiteral("C:\\Users\\Public\\") + name;
#else
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(name);
#endif
}

bool createKelvoraDataFolder(const QString& path) {
  if (makePrivateFolder(path)) return true;
  qWarning("Cannot create the data folder %s", qPrintable(path));
  return false;
}

void keepUserDataPrivate(const QStringList& folders) {
  for (const QString& folder : folders) tightenFolderTree(folder);
}

void keepUserDataPrivate() {
  QStringList folders;
#ifndef Q_OS_WIN
  // On Windows the data folder is the public one that every user of the computer shares, as it is
  // meant to be; elsewhere it is the user's own.
  folders << kelvoraDataFolderPath();
#endif
  // The company's folder, not only the program's inside it: an older version made it open to all.
  // (Without a company name the program's folder is the top one of ours.)
  if (const auto support = applicationSupportFolder())
    folders << (buildSettings::companyName.empty() ? *support : QFileInfo(*support).absolutePath());
  // The program's cache (the pictures' disk cache), named after the program.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (!cache.isEmpty() && cache != QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
    folders << cache;
  keepUserDataPrivate(folders);
}

QCoro::Task<> applyWindowOptions() {
  // Each result is awaited into a variable first: g++ 12 mishandles temporaries that live
  // across a co_await inside a larger expression.
  WindowManager windowManager;
  MethodResult result = co_await windowManager.waitUntilReadyToShow();
  report("waitUntilReadyToShow", result);
  result = co_await windowManager.setTitleBarStyleNormal(true);
  report("setTitleBarStyle", result);
  const bool fullScreen = co_await windowManager.isFullScreen();
  if (fullScreen) {
    result = co_await windowManager.setFullScreen(false);
    report("setFullScreen", result);
  }
  const bool maximized = co_await windowManager.isMaximized();
  if (maximized) {
    result = co_await windowManager.unmaximize();
    report("unmaximize", result);
  }
  const bool minimized = co_await windowManager.isMinimized();
  if (minimized) {
    result = co_await windowManager.restore();
    report("restore", result);
  }
  result = co_await windowManager.setSize(QSize(1200, 800));
  report("setSize", result);
  result = co_await windowManager.setFullScreen(false);
  report("setFullScreen", result);
  result = co_await windowManager.setBackgroundColor(QColor(Qt::transparent));
  report("setBackgroundColor", result);
  result = co_await windowManager.setSkipTaskbar(false);
  report("setSkipTaskbar", result);
  result = co_await windowManager.show();
  report("show", result);
  result = co_await windowManager.focus();
  report("focus", result);
  result = co_await windowManager.maximize();
  report("maximize", result);
}

QCoro::Task<> bringWindowToFront() {
  WindowManager windowManager;
  const bool minimized = co_await windowManager.isMinimized();
  if (minimized) {
    MethodResult result = co_await windowManager.restore();
    report("restore", result);
  }
  MethodResult result = co_await windowManager.show();
  report("show", result);
  result = co_await windowManager.focus();
  report("focus", result);
}

namespace {
// This start's hold on the user's data, for as long as the program runs.
QPointer<SingleInstance> firstCopy;
}  // namespace

QCoro::Task<FirstCopyClaim> claimFirstCopy() {
  FirstCopyClaim result;
  const std::optional<QString> folder = applicationSupportFolder();
  // Without a folder of the user's own there is no data to keep apart either.
  if (!folder) co_return result;
  auto* instance = new SingleInstance(*folder, QCoreApplication::instance());
  result.claim = instance->claim();
  if (result.claim == SingleInstance::Claim::first) {
    firstCopy = instance;
    QObject::connect(instance, &SingleInstance::wakeRequested, instance, [] {
      startDetached(bringWindowToFront(), nullptr, QStringLiteral("bringing the window to the front"));
    });
    co_return result;
  }
  if (result.claim == SingleInstance::Claim::unwritable) {
    // Not another copy: the window says what is wrong instead of the program vanishing.
    result.folder = instance->folder();
    result.problem = instance->problem();
    result.obstacle = instance->obstacle();
    delete instance;
    co_return result;
  }
  const QPointer<SingleInstance> asking(instance);
  const bool woken = co_await instance->wakeFirst();
  if (!woken && asking) {
    // Not an end without a window: the student is told what was found and what to do.
    const QString holder = asking->holder();
    qWarning("The program already runs for this user (%s) but did not answer",
             qPrintable(holder.isEmpty() ? QStringLiteral("a lock that names no process") : holder));
    result.unanswered = true;
    result.folder = asking->folder();
    result.problem = holder.isEmpty() ? QStringLiteral("The lock in the folder names no process.")
                                      : QStringLiteral("The lock in the folder names %1.").arg(holder);
    asking->deleteLater();
    co_return result;
  }
  if (asking) asking->deleteLater();
  WindowManager windowManager;
  const MethodResult closed = co_await windowManager.close();
  report("close", closed);
  co_return result;
}

void releaseFirstCopy() {
  if (!firstCopy) return;
  // Pages the router had let go of still held theirs; the window has gone with every page.
  removeCameraPictures();
  delete firstCopy.data();
}

void initWindowSize() {
  // Not awaited: the rest of start-up goes on while the window is prepared.
  startDetached(applyWindowOptions(), nullptr, QStringLiteral("applying the window options"));
}

void useAppFonts() {
  AppTheme::registerFonts();
  const QFont font = AppTheme::textStyle().bodyMedium.font;
  if (QApplication::font() != font) QApplication::setFont(font);
}

void useAppLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

void installFrameworkErrorHandler() { qInstallMessageHandler(printFrameworkMessage); }

QWidget* buildRootView() {
  auto* scope = new ProviderScope(appProviders());
  scope->setChild(new MainApp(scope));
  return scope;
}

QCoro::Task<> appMain(AppHost* host) {
  // Before anything formats a date or a number.
  useAppLocale();
  // The window's first frame, before the first wait: the splash's colours from the start.
  QPointer<QWidget> backdrop = new SplashBackdrop;
  host->setRootView(backdrop);
  WindowManager windowManager;
  const MethodResult initialized = co_await windowManager.ensureInitialized();
  report("ensureInitialized", initialized);
  // A second start for the same user brings the first window to the front and ends here.
  const FirstCopyClaim claim = co_await claimFirstCopy();
  if (claim.claim == SingleInstance::Claim::later && !claim.unanswered) co_return;
  co_await QCoro::sleepFor(std::chrono::milliseconds(100));
  initWindowSize();
  if (claim.unanswered || claim.claim == SingleInstance::Claim::unwritable) {
    useAppFonts();
    const auto kind = claim.unanswered                                   ? DataFolderProblem::Kind::inUse
                      : claim.obstacle == SingleInstance::Obstacle::file ? DataFolderProblem::Kind::fileInTheWay
                                                                         : DataFolderProblem::Kind::unwritable;
    delete backdrop.data();
    host->setRootView(new DataFolderProblem(kind, claim.folder, claim.problem));
    co_return;
  }
  // What a run that crashed left; this copy is the user's only one, so none of it is in use.
  removeCameraPictures();
  createKelvoraDataFolder();
  // Before anything reads or writes them, and by the first copy alone.
  keepUserDataPrivate();
  installFrameworkErrorHandler();
  initDependencies();
  useAppFonts();
  QWidget* root = buildRootView();
  // Gone in the same turn as the root view comes: no frame shows the window empty.
  delete backdrop.data();
  host->setRootView(root);
}

namespace {

int unfinishedReplies() {
  const auto replies = QCoreApplication::instance()->findChildren<QNetworkReply*>();
  return static_cast<int>(
      std::count_if(replies.begin(), replies.end(), [](const QNetworkReply* reply) { return !reply->isFinished(); }));
}

// Replies still being decoded count as calls: what awaits them has yet to run; so do chosen
// pictures being checked or read off the UI thread, the picture cache's loads and disk work,
// views still building their lower parts and work other threads do for a waiting coroutine.
std::vector<std::pair<const char*, int>> workCounts() {
  return {{"replies", unfinishedReplies()},          {"bodies", HttpClient::bodiesInHand()},
          {"decoding", remote::repliesInHand()},     {"database", workerCallsInFlight()},
          {"chosen pictures", picturesInHand()},     {"picture cache", NetworkImageCache::workInHand()},
          {"staged views", StagedBuild::inFlight()}, {"awaited", AwaitedWork::inHand()}};
}

bool workInFlight() {
  const auto counts = workCounts();
  return std::any_of(counts.begin(), counts.end(), [](const auto& count) { return count.second > 0; });
}

}  // namespace

bool finishPendingWork(std::chrono::milliseconds limit) {
  if (!QCoreApplication::instance()) return true;
  const QDeadlineTimer deadline(limit);
  // Waits for events rather than spinning (a busy machine needs its cores for the work itself);
  // the tick wakes the wait often enough to keep the limit.
  QTimer tick;
  tick.start(20);
  do {
    while (workInFlight() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Work queued for the next turn runs too, and what it starts is waited for in turn.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } while (workInFlight() && !deadline.hasExpired());
  return !workInFlight();
}

void leaveOutDebugLines() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }

std::string workStillRunning() {
  std::string running;
  for (const auto& [kind, count] : workCounts()) {
    if (count <= 0) continue;
    if (!running.empty()) running += ", ";
    running += kind + std::string(" ") + std::to_string(count);
  }
  return running;
}
