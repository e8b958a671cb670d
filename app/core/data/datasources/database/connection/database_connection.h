#pragma once

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <variant>

class SqlExecutor;
namespace SQLite {
class Database;
}

// The SQLite connection of one database file, owned by a worker thread of its own. Jobs run
// one at a time in the order they were posted; the file is opened, and the schema brought up
// to date by the opener, when the first job reaches the worker. A failed opening is remembered
// and every later job fails with the same error.
class DatabaseConnection {
 public:
  // A job receives the executor, or, when the connection could not be opened, the failure.
  using Job = std::function<void(SqlExecutor* executor, const std::exception_ptr& failure)>;
  using Opener = std::function<void(SqlExecutor&)>;
  // A bounded piece of upkeep; answers whether more remains.
  using Step = std::function<bool(SqlExecutor&)>;

  // `failure`, when given, is the reason the connection can never be used (no folder for the file).
  explicit DatabaseConnection(QString path, std::optional<QString> failure = std::nullopt);
  // Finishes the jobs already posted, then closes the file.
  ~DatabaseConnection();
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

  const QString& path() const { return path_; }
  // Runs once, on the worker, right after the file is opened (the schema migration).
  void setOpener(Opener opener);
  void post(Job job);
  // Queues upkeep behind the jobs posted so far (callable from the worker, e.g. by the opener).
  // Each time a step answers that more remains it is queued again behind the jobs posted
  // meanwhile, so long upkeep never holds them up by more than one step. Steps still queued
  // when the connection closes are dropped: the upkeep must be resumable at the next open.
  void postBackground(Step step);
  // Lives on the thread that made the connection; results are delivered through it.
  QObject* context() const { return context_.get(); }

 private:
  struct Queued {
    Job job;
    bool background = false;
  };

  void runWorker();
  void open();

  QString path_;
  std::unique_ptr<QObject> context_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> jobs_;
  Opener opener_;
  bool stopping_ = false;
  // Owned by the worker thread once it runs.
  std::unique_ptr<SQLite::Database> database_;
  std::unique_ptr<SqlExecutor> executor_;
  std::exception_ptr failure_;
  std::thread worker_;
};

// Returns at once a connection to "database.db" in the per-user application-support folder
// (<AppData>/<company>/<product> on Windows, the user's data location elsewhere).
std::shared_ptr<DatabaseConnection> connect();
// The same for an explicit file, as tests and tools use it.
std::shared_ptr<DatabaseConnection> connect(QString path);

// The folder that holds the database file, or none when the platform cannot name one.
std::optional<QString> applicationSupportFolder();

// Worker calls whose caller has not been resumed yet, across the process: the tests let them
// end before the application goes.
int workerCallsInFlight();
namespace detail {
void countWorkerCall(int change);
}

// Awaitable that runs one job on the worker and resumes the awaiting coroutine on the
// connection's thread with the job's result, or rethrows the job's error there.
template <class T>
class WorkerCall {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  struct State {
    std::optional<Stored> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiting;
    // The job after it ran: released on the caller's thread, which allocated what it holds.
    std::function<T(SqlExecutor&)> spent;
  };

 public:
  WorkerCall(std::shared_ptr<DatabaseConnection> connection, std::function<T(SqlExecutor&)> work)
      : connection_(std::move(connection)), work_(std::move(work)), state_(std::make_shared<State>()) {}

  bool await_ready() const noexcept { return false; }

  void await_suspend(std::coroutine_handle<> waiting) {
    state_->waiting = waiting;
    detail::countWorkerCall(1);
    connection_->post([state = state_, work = std::move(work_), context = connection_->context()](
                          SqlExecutor* executor, const std::exception_ptr& failure) mutable {
      if (failure) {
        state->error = failure;
      } else {
        try {
          if constexpr (std::is_void_v<T>) {
            work(*executor);
            state->value.emplace();
          } else {
            state->value.emplace(work(*executor));
          }
        } catch (...) {
          state->error = std::current_exception();
        }
      }
      state->spent = std::move(work);
      QMetaObject::invokeMethod(
          context,
          [state] {
            state->spent = nullptr;
            detail::countWorkerCall(-1);
            state->waiting.resume();
          },
          Qt::QueuedConnection);
    });
  }

  T await_resume() {
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
  }

 private:
  std::shared_ptr<DatabaseConnection> connection_;
  std::function<T(SqlExecutor&)> work_;
  std::shared_ptr<State> state_;
};

// Runs `work` on the connection's worker; the job is posted before this returns.
template <class T>
QCoro::Task<T> runOnWorker(std::shared_ptr<DatabaseConnection> connection, std::function<T(SqlExecutor&)> work) {
  if constexpr (std::is_void_v<T>) {
    co_await WorkerCall<void>(std::move(connection), std::move(work));
  } else {
    co_return co_await WorkerCall<T>(std::move(connection), std::move(work));
  }
}
