#include "core/data/datasources/database/connection/database_connection.h"

#include <SQLiteCpp/Database.h>
#include <kelvora/build_settings.h>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>

#include "core/data/datasources/database/database_exception.h"
#include "core/data/datasources/database/sql_executor.h"
#include "core/storage/private_files.h"
#include "core/utils/freed_memory.h"

namespace {

// How long a statement waits for another reader of the file (a second copy of the program, a
// database browser) to let go before it fails.
constexpr int busyTimeoutMs = 3000;

std::atomic<int> workerCalls{0};

}  // namespace

int workerCallsInFlight() { return workerCalls.load(); }

void detail::countWorkerCall(int change) { workerCalls += change; }

DatabaseConnection::DatabaseConnection(QString path, std::optional<QString> failure)
    : path_(std::move(path)), context_(std::make_unique<QObject>()) {
  if (failure) failure_ = std::make_exception_ptr(DatabaseException(*failure));
  mergeFreedBlocksAtOnce();
  worker_ = std::thread([this] { runWorker(); });
}

DatabaseConnection::~DatabaseConnection() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void DatabaseConnection::setOpener(Opener opener) {
  std::lock_guard lock(mutex_);
  opener_ = std::move(opener);
}

void DatabaseConnection::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(job), false});
  }
  wake_.notify_one();
}

void DatabaseConnection::postBackground(Step step) {
  Job job = [this, step](SqlExecutor* executor, const std::exception_ptr&) {
    if (!executor) return;
    bool more = false;
    try {
      more = step(*executor);
    } catch (const std::exception& error) {
      qWarning("Database upkeep stopped: %s", error.what());
    }
    if (more) postBackground(step);
  };
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back({std::move(job), true});
  }
  wake_.notify_one();
}

void DatabaseConnection::runWorker() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) break;  // stopping, and every posted job has run
      Queued queued = std::move(jobs_.front());
      jobs_.pop_front();
      // Closing waits for the callers' jobs only; upkeep resumes at the next open.
      if (queued.background && stopping_) continue;
      job = std::move(queued.job);
    }
    if (!failure_ && !executor_) open();
    job(executor_.get(), failure_);
  }
  executor_.reset();
  database_.reset();
}

void DatabaseConnection::open() {
  Opener opener;
  {
    std::lock_guard lock(mutex_);
    opener = opener_;
  }
  try {
    // Exam history and the system users' password hashes: the user's alone. SQLite gives its
    // journal and write-ahead files the database's own mode; those an older version left are
    // tightened here.
    makePrivateFolder(QFileInfo(path_).absolutePath());
    makePrivateFile(path_);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) tightenToOwner(path_ + QLatin1String(suffix));
    // The connection lives and is used on this worker alone: SQLite need not lock it on every
    // call (a row read takes two locks otherwise, a tenth of an exam draw's time).
    auto database = std::make_unique<SQLite::Database>(
        path_.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX, busyTimeoutMs);
    auto executor = std::make_unique<SqlExecutor>(*database);
    if (opener) opener(*executor);
    database_ = std::move(database);
    executor_ = std::move(executor);
  } catch (const DatabaseException&) {
    failure_ = std::current_exception();
  } catch (const std::exception& error) {
    failure_ = std::make_exception_ptr(DatabaseException(QString::fromUtf8(error.what())));
  }
}

std::optional<QString> applicationSupportFolder() {
  const QString company = QString::fromUtf8(buildSettings::companyName.data(), buildSettings::companyName.size());
  const QString product = QString::fromUtf8(buildSettings::productName.data(), buildSettings::productName.size());
#ifdef Q_OS_WIN
  // The roaming application-data folder, as the installed releases used.
  QString base = qEnvironmentVariable("APPDATA");
  if (base.isEmpty()) {
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!appData.isEmpty()) base = QFileInfo(appData).absolutePath();
  }
#else
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
  if (base.isEmpty()) return std::nullopt;
  return QDir(base).filePath(company + QLatin1Char('/') + product);
}

std::shared_ptr<DatabaseConnection> connect() {
  const auto folder = applicationSupportFolder();
  if (!folder) {
    return std::make_shared<DatabaseConnection>(QString(),
                                                QStringLiteral("Unable to get application support directory"));
  }
  return std::make_shared<DatabaseConnection>(QDir(*folder).filePath(QStringLiteral("database.db")));
}

std::shared_ptr<DatabaseConnection> connect(QString path) {
  return std::make_shared<DatabaseConnection>(std::move(path));
}
