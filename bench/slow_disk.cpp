// The window on a slow disk: every flush to disk (fsync, fdatasync) takes 300 ms, as on a busy
// school hard disk, and the window's longest turn is measured while the program saves what a
// sign-in saves (the member's record in the preferences and the token in the secrets file), a
// choice in the preferences (as the exam's set-up, the quick links and the theme do), and an
// exam's log in the database (one transaction, as a submit writes it). Each write is awaited as
// the program awaits it, and what it wrote is on the disk before the next starts. Target: the
// longest turn far under one flush.
//
//   build/bench/bench_slow_disk [--flush-ms 300]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/common/model/user_model.h"
#include "core/data/datasources/database/database.h"
#include "core/json/json_reader.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "support/disk_flushes.h"
#include "ui_stall_probe.h"

namespace {

// Runs `work` (which starts a write and calls `done` when the program would go on) with the probe.
void measure(const char* what, const std::function<void(std::function<void()> done)>& work) {
  UiStallProbe probe;
  QElapsedTimer clock;
  bool finished = false;
  probe.start();
  clock.start();
  work([&finished] { finished = true; });
  const bool ended = QTest::qWaitFor([&] { return finished; }, 60000);
  const qint64 took = clock.elapsed();
  probe.stop();
  std::printf("%-48s the window's longest turn %5lld ms; done after %5lld ms%s\n", what,
              static_cast<long long>(probe.longestMs()), static_cast<long long>(took), ended ? "" : " (never ended)");
  std::fflush(stdout);
}

QCoro::Task<> signIn(std::shared_ptr<AuthUserDataLocalSourceImpl> session, std::function<void()> done) {
  // The demo member as the service's sign-in reply gives it.
  QFile reply(QStringLiteral("tools/fake_service/data/POST/api/members/v2/login.json"));
  if (!reply.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "run from the repository's folder: no demo sign-in reply\n");
    std::exit(1);
  }
  const Json user = Json::parse(reply.readAll().toStdString())["data"]["user"];
  co_await session->storeUserData(UserModel::fromJson(user), QStringLiteral("token-of-ada"));
  done();
}

QCoro::Task<> logExam(std::shared_ptr<Database> database, std::function<void()> done) {
  co_await database->transaction([](SqlExecutor& executor) {
    executor.execute({QStringLiteral("CREATE TABLE IF NOT EXISTS bench_log (score REAL, subjects TEXT)"), {}});
    executor.execute(
        {QStringLiteral("INSERT INTO bench_log VALUES (?, ?)"), {SqlValue(72.5), SqlValue(QStringLiteral("4"))}});
    return true;
  });
  done();
}

}  // namespace

int main(int argc, char** argv) {
  int flushMs = 300;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--flush-ms") flushMs = std::max(0, std::atoi(argv[++i]));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir folder;
  const QString path = folder.path();
  // The stores and the database live as long as the program, as the program's own do, and the
  // database is open with its tables made before the disk turns slow.
  auto preferences = std::make_shared<SettingsPreferenceStore>(path + QStringLiteral("/preferences.ini"));
  auto session = std::make_shared<AuthUserDataLocalSourceImpl>(
      preferences, std::make_shared<FileSecretStore>(path + QStringLiteral("/secrets.json")));
  auto database = std::make_shared<Database>(connect(path + QStringLiteral("/database.db")));
  measure("(opening the database at the disk's own speed)", [&](std::function<void()> done) {
    QCoro::Task<> task = logExam(database, std::move(done));
    Q_UNUSED(task);
  });

  disk_flushes::watchThisThread();
  disk_flushes::setDelay(std::chrono::milliseconds(flushMs));
  std::printf("every flush to disk takes %d ms from now on\n", flushMs);
  measure("sign-in: the member's record and token", [&](std::function<void()> done) {
    QCoro::Task<> task = signIn(session, std::move(done));
    Q_UNUSED(task);
  });
  measure("a choice saved in the preferences", [&](std::function<void()> done) {
    preferences->setString(QStringLiteral("theme"), QStringLiteral("dark"));
    done();
  });
  measure("an exam's log in the database", [&](std::function<void()> done) {
    QCoro::Task<> task = logExam(database, std::move(done));
    Q_UNUSED(task);
  });
  std::printf("flushes on the window's thread: %d, elsewhere: %d\n", disk_flushes::onWatchedThread(),
              disk_flushes::elsewhere());
  return 0;
}
