// One copy of the program a user: the lock in the user's data folder and the local socket that a
// later start wakes the first copy with.

#include "core/startup/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "support/await.h"
#include "support/disk_flushes.h"
#include "support/eventually.h"
#include "support/settle.h"
#include "support/temp_dir.h"

namespace single_instance_test {

using Claim = SingleInstance::Claim;

// Silent connections to the first copy, as a program that never ends its line makes them.
struct SilentConnections {
  std::vector<std::unique_ptr<QLocalSocket>> sockets;
  bool open(const QString& name, int count) {
    for (int i = 0; i < count; ++i) {
      auto socket = std::make_unique<QLocalSocket>();
      socket->connectToServer(name);
      if (!socket->waitForConnected(10000)) return false;
      sockets.push_back(std::move(socket));
    }
    return true;
  }
  int connected() const {
    int count = 0;
    for (const auto& socket : sockets) count += socket->state() == QLocalSocket::ConnectedState ? 1 : 0;
    return count;
  }
};

TEST(SingleInstance, ALaterStartWakesTheFirstAndAnotherUsersStartsItsOwn) {
  TestDir dir;
  const QString mine = dir.filePath(QStringLiteral("ada/Kelvora/kelvora"));
  auto first = std::make_unique<SingleInstance>(mine);
  ASSERT_EQ(first->claim(), Claim::first);
  QSignalSpy woken(first.get(), &SingleInstance::wakeRequested);

  SingleInstance later(mine);
  EXPECT_EQ(later.claim(), Claim::later);
  EXPECT_TRUE(awaitTask(later.wakeFirst()));
  ASSERT_TRUE(woken.count() > 0 || woken.wait(20000));
  EXPECT_EQ(woken.count(), 1);

  // Another user's folder is a program of its own.
  SingleInstance other(dir.filePath(QStringLiteral("tunde/Kelvora/kelvora")));
  EXPECT_EQ(other.claim(), Claim::first);
  EXPECT_NE(SingleInstance::serverName(mine), SingleInstance::serverName(dir.filePath(QStringLiteral("tunde"))));

  // Once the first copy has ended, the next start is the first.
  first.reset();
  SingleInstance next(mine);
  EXPECT_EQ(next.claim(), Claim::first);
}

TEST(SingleInstance, ALockLeftByACopyThatCrashedIsTakenOver) {
  TestDir dir;
  const QString folder = dir.filePath(QStringLiteral("kelvora"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // A lock file as a copy that no longer runs left it: its process number names no process.
  QFile left(QDir(folder).filePath(QStringLiteral("kelvora.lock")));
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.write("2147483000\nkelvora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  left.close();
  SingleInstance start(folder);
  EXPECT_EQ(start.claim(), Claim::first);
  EXPECT_EQ(SingleInstance(folder).claim(), Claim::later);
}

#ifdef Q_OS_UNIX
// The first line of the lock in the folder: the process number of the copy that holds it.
QByteArray lockedBy(const QString& folder) {
  QFile lock(QDir(folder).filePath(QStringLiteral("kelvora.lock")));
  if (!lock.open(QIODevice::ReadOnly)) return {};
  return lock.readLine().trimmed();
}

// Whatever no running copy holds stands in the lock's place, the start takes it over: no file
// left behind stops every later start (a school lab's power cut leaves an empty one). Each row
// leaves the thing in place and starts.
TEST(SingleInstance, WhatNoRunningCopyHoldsIsTakenOver) {
  struct Row {
    const char* what;
    std::function<void(const QString& lock)> leave;
  };
  const auto file = [](const QByteArray& bytes, QFileDevice::Permissions mode) {
    return [bytes, mode](const QString& lock) {
      QFile left(lock);
      ASSERT_TRUE(left.open(QIODevice::WriteOnly));
      ASSERT_EQ(left.write(bytes), bytes.size());
      left.close();
      ASSERT_TRUE(left.setPermissions(mode));
    };
  };
  const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // This very process is running, is this user's and the program's namesake: only no copy holds the
  // lock (a process number taken again after a power cut).
  const QByteArray runningProcess = QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                                    QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n" +
                                    QSysInfo::machineHostName().toUtf8() + "\n";
  // Starts with a NUL: its length is the array's, less the literal's own end.
  static constexpr char kGarbled[] = "\x00\xff\x13garbage\n\n\x7f";
  const Row rows[] = {
      {"an empty lock", file({}, readable)},
      {"an unreadable lock", file("123\nkelvora\n", {})},
      {"a garbled lock", file(QByteArray::fromRawData(kGarbled, sizeof kGarbled - 1), readable)},
      {"a lock naming a running process that holds no lock", file(runningProcess, readable)},
      {"a folder of that name", [](const QString& lock) { ASSERT_TRUE(QDir().mkpath(lock)); }},
      {"a folder of that name with something in it",
       [](const QString& lock) {
         ASSERT_TRUE(QDir().mkpath(lock));
         QFile kept(QDir(lock).filePath(QStringLiteral("notes.txt")));
         ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
         kept.write("kept");
       }},
      {"a power cut's empty lock: made and held, the process gone before its words were written",
       [](const QString& lock) {
         QProcess cut;
         cut.start(QStringLiteral("sh"),
                   {QStringLiteral("-c"), QStringLiteral("exec 9>\"$0\" && flock -x 9 && kill -9 $$"), lock});
         ASSERT_TRUE(cut.waitForFinished(20000));
         ASSERT_EQ(cut.exitStatus(), QProcess::CrashExit) << cut.readAllStandardError().toStdString();
         ASSERT_EQ(QFileInfo(lock).size(), 0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestDir dir;
    const QString folder = dir.filePath(QStringLiteral("kelvora"));
    ASSERT_TRUE(QDir().mkpath(folder));
    row.leave(QDir(folder).filePath(QStringLiteral("kelvora.lock")));
    if (HasFatalFailure()) return;
    {
      SingleInstance start(folder);
      ASSERT_EQ(start.claim(), Claim::first) << start.problem().toStdString();
      EXPECT_EQ(lockedBy(folder), QByteArray::number(QCoreApplication::applicationPid()));
      EXPECT_EQ(SingleInstance(folder).claim(), Claim::later);
    }
    // What a folder of that name held is kept, beside.
    QDirIterator kept(folder, {QStringLiteral("notes.txt")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_EQ(kept.hasNext(), QString(row.what).endsWith(QLatin1String("something in it")));
    // The copy that ended took its lock with it, and left nothing else.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kelvora.lock"))));
    EXPECT_EQ(SingleInstance(folder).claim(), Claim::first);
  }
}

// A lock a running copy holds is never taken over, whatever it says; when that copy does not
// answer, the start says what the lock names.
TEST(SingleInstance, ALockARunningCopyHoldsIsKeptAndItsHolderNamed) {
  TestDir dir;
  const QString folder = dir.filePath(QStringLiteral("kelvora"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = QDir(folder).filePath(QStringLiteral("kelvora.lock"));
  struct Row {
    const char* what;
    QByteArray words;
    QString holder;
  };
  const QByteArray here = QSysInfo::machineHostName().toUtf8();
  const Row rows[] = {
      {"a lock naming this computer", "4242\nkelvora\n" + here + "\n", QStringLiteral("process 4242 on this computer")},
      {"a lock naming another computer", "4242\nkelvora\nlab-pc-7\n",
       QStringLiteral("process 4242 on the computer \u201Clab-pc-7\u201D")},
      {"an empty lock, held", {}, QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Held as a copy that does not answer holds it: the kernel's lock on the file, no socket.
    const int held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::write(held, row.words.constData(), row.words.size()), row.words.size());
    SingleInstance start(folder);
    EXPECT_EQ(start.claim(), Claim::later);
    EXPECT_EQ(start.holder(), row.holder);
    EXPECT_FALSE(awaitTask(start.wakeFirst()));
    EXPECT_EQ(QFile(path).size(), row.words.size());
    ::close(held);
    EXPECT_EQ(SingleInstance(folder).claim(), Claim::first);
  }
}

// Taking the lock waits for no disk on the window's thread (a flush there holds the window on a
// slow or busy disk); its words still appear whole.
TEST(SingleInstance, TakingTheLockWaitsForNoDisk) {
  TestDir dir;
  const QString folder = dir.filePath(QStringLiteral("kelvora"));
  SingleInstance start(folder);
  disk_flushes::watchThisThread();
  const Claim claim = start.claim();
  const int flushesHere = disk_flushes::onWatchedThread();
  ASSERT_EQ(claim, Claim::first);
  EXPECT_EQ(flushesHere, 0);
  QFile lock(QDir(folder).filePath(QStringLiteral("kelvora.lock")));
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = lock.readAll().split('\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QByteArray::number(QCoreApplication::applicationPid()));
  EXPECT_EQ(lines[2], QSysInfo::machineHostName().toUtf8());
  // Nothing but the lock and the socket is left in the folder.
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("kelvora.lock"), QStringLiteral("kelvora.socket")}));
}
#endif

TEST(SingleInstance, OnlyTheWakeRequestWakesTheFirstCopy) {
  TestDir dir;
  const QString folder = dir.filePath(QStringLiteral("kelvora"));
  SingleInstance first(folder);
  ASSERT_EQ(first.claim(), Claim::first);
  QSignalSpy woken(&first, &SingleInstance::wakeRequested);
  for (const QByteArray& words : {QByteArrayLiteral("open file:///etc/passwd\n"), QByteArray(4096, 'x')}) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::serverName(folder));
    ASSERT_TRUE(socket.waitForConnected(10000));
    socket.write(words);
    ASSERT_TRUE(socket.waitForBytesWritten(10000));
    // The first copy hangs up on what it does not understand.
    ASSERT_TRUE(eventually([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
  }
  ASSERT_TRUE(settled());
  EXPECT_EQ(woken.count(), 0);
}

// The socket a later start wakes the first copy on lies in the user's own folder (the shared
// temporary folder let another account take its name first); where the folder's path is too long
// for a socket's address, in the user's runtime folder.
TEST(SingleInstance, TheSocketIsInAFolderOfTheUsersOwn) {
  TestDir dir;
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  ASSERT_FALSE(runtime.isEmpty());
  struct Row {
    const char* what;
    QString folder;
    QString socketFolder;
  };
  const QString deep = dir.filePath(QStringLiteral("home/") + QString(120, QLatin1Char('a')) + "/Kelvora/kelvora");
  const Row rows[] = {{"the data folder", dir.filePath(QStringLiteral("ada/Kelvora/kelvora")), QString()},
                      {"a data folder too deep for a socket", deep, runtime}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const QString socketFolder = row.socketFolder.isEmpty() ? row.folder : row.socketFolder;
    SingleInstance first(row.folder);
    ASSERT_EQ(first.claim(), Claim::first);
    const QFileInfo socket(SingleInstance::serverName(row.folder));
    EXPECT_TRUE(socket.isAbsolute());
    EXPECT_EQ(socket.absolutePath(), QFileInfo(socketFolder).absoluteFilePath());
    EXPECT_TRUE(socket.exists()) << socket.filePath().toStdString();
    QSignalSpy woken(&first, &SingleInstance::wakeRequested);
    SingleInstance later(row.folder);
    EXPECT_EQ(later.claim(), Claim::later);
    EXPECT_TRUE(awaitTask(later.wakeFirst()));
    EXPECT_TRUE(woken.count() > 0 || woken.wait(20000));
  }
}

// A connection that never ends its line is dropped after a short wait, and only a few are held
// at once: the oldest silent one gives way, so a later start is still heard.
TEST(SingleInstance, SilentConnectionsAreDroppedAndFewAreHeld) {
  TestDir dir;
  const QString folder = dir.filePath(QStringLiteral("kelvora"));
  {
    SCOPED_TRACE("a short wait for the line");
    SingleInstance first(folder);
    first.setLineWait(50);
    ASSERT_EQ(first.claim(), Claim::first);
    SilentConnections silent;
    ASSERT_TRUE(silent.open(SingleInstance::serverName(folder), 3));
    EXPECT_TRUE(eventually([&] { return silent.connected() == 0; })) << silent.connected() << " still held";
  }
  {
    SCOPED_TRACE("many silent connections");
    SingleInstance first(folder);
    // Longer than the case: only the bound on their number drops them.
    first.setLineWait(10 * 60 * 1000);
    ASSERT_EQ(first.claim(), Claim::first);
    QSignalSpy woken(&first, &SingleInstance::wakeRequested);
    SilentConnections silent;
    const int many = 5 * SingleInstance::kHeldConnections;
    ASSERT_TRUE(silent.open(SingleInstance::serverName(folder), many));
    ASSERT_TRUE(eventually([&] { return silent.connected() <= SingleInstance::kHeldConnections; }))
        << silent.connected() << " held";
    ASSERT_TRUE(settled());
    EXPECT_EQ(silent.connected(), SingleInstance::kHeldConnections);
    SingleInstance later(folder);
    EXPECT_TRUE(awaitTask(later.wakeFirst()));
    EXPECT_TRUE(woken.count() > 0 || woken.wait(20000));
  }
}

// A folder the program cannot write is no other copy running: the start is told so, with why, and
// does not go looking for a first copy that is not there. A file where a folder should be stops
// whoever runs the program, the administrator too.
TEST(SingleInstance, AFolderThatCannotBeWrittenIsToldFromALockThatIsHeld) {
  TestDir dir;
  struct Row {
    const char* what;
    QString folder;
    QString why;
  };
  const auto fileAt = [](const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
  };
  // A file where a folder above the program's should be: nothing can be made there.
  const QString above = dir.filePath(QStringLiteral("data/Kelvora"));
  ASSERT_TRUE(fileAt(above));
  // A file in the program's folder's own place.
  const QString inItsPlace = dir.filePath(QStringLiteral("own/Kelvora/kelvora"));
  ASSERT_TRUE(fileAt(inItsPlace));
  const Row rows[] = {
      {"a file where a folder above it should be", above + "/kelvora",
       QStringLiteral(
           "The folder cannot be created: a file named \u201CKelvora\u201D stands where a folder should be.")},
      {"a file in the folder's own place", inItsPlace,
       QStringLiteral("The folder cannot be created: a file named \u201Ckelvora\u201D stands in its place.")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SingleInstance start(row.folder);
    EXPECT_EQ(start.claim(), Claim::unwritable);
    EXPECT_EQ(start.problem(), row.why);
    EXPECT_EQ(start.obstacle(), SingleInstance::Obstacle::file);
    EXPECT_EQ(start.folder(), row.folder);
  }
  // Still files: nothing was made in their place.
  EXPECT_TRUE(QFileInfo(above).isFile());
  EXPECT_TRUE(QFileInfo(inItsPlace).isFile());
}

// A read-only folder of the user's own is the user's to write: it is made writable again (the
// user's alone) and the lock taken, by whoever runs the program.
TEST(SingleInstance, AReadOnlyFolderOfTheUsersOwnIsOpenedAgainAndTheLockTaken) {
  TestDir dir;
  const QString readOnly = dir.filePath(QStringLiteral("read-only/kelvora"));
  ASSERT_TRUE(QDir().mkpath(readOnly));
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  SingleInstance start(readOnly);
  EXPECT_EQ(start.claim(), Claim::first) << start.problem().toStdString();
  EXPECT_EQ(QFileInfo(readOnly).permissions() &
                (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                 QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

#ifdef Q_OS_UNIX
// The folders the program cannot write whoever runs it, the administrator included, are made in a
// user and mount namespace of their own (no rights needed): a read-only mount; a folder of another
// account, as the administrator meets it there (its rights reach no account the namespace does not
// map). This process starts itself in such a namespace and runs the case below there.
constexpr char kFolderVariable[] = "KELVORA_UNWRITABLE_FOLDER";
constexpr char kWhyVariable[] = "KELVORA_UNWRITABLE_WHY";

// Run only inside the namespace, by the case after it.
TEST(SingleInstanceInANamespace, DISABLED_TheFolderCannotBeWritten) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  ASSERT_FALSE(folder.isEmpty()) << "run by the case that makes the namespace";
  SingleInstance start(folder);
  EXPECT_EQ(start.claim(), Claim::unwritable);
  EXPECT_EQ(start.problem(), qEnvironmentVariable(kWhyVariable));
  EXPECT_EQ(start.obstacle(), SingleInstance::Obstacle::rights);
  EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kelvora.lock"))));
}

// Runs the case above in a new user and mount namespace, `mounted` (when given) bound read-only
// there first; its output, or empty when no namespace can be made here.
std::optional<QString> runInANamespace(const QString& folder, const QString& why, const QString& mounted) {
  QProcess inside;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // One case, whole: not a shard of the case list ctest gives this process.
  for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QString::fromLatin1(kFolderVariable), folder);
  environment.insert(QString::fromLatin1(kWhyVariable), why);
  inside.setProcessEnvironment(environment);
  inside.setProcessChannelMode(QProcess::MergedChannels);
  const QString script = QStringLiteral(
      "if [ -n \"$1\" ]; then mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" \"$1\" || exit 3; fi; "
      "exec \"$0\" --gtest_also_run_disabled_tests "
      "--gtest_filter=SingleInstanceInANamespace.DISABLED_TheFolderCannotBeWritten");
  inside.start(QStringLiteral("unshare"),
               {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                QStringLiteral("sh"), QStringLiteral("-c"), script, QCoreApplication::applicationFilePath(), mounted});
  if (!inside.waitForStarted(20000) || !inside.waitForFinished(60000)) return std::nullopt;
  const QString output = QString::fromUtf8(inside.readAll());
  // unshare itself failed: no namespace here.
  if (!output.contains(QLatin1String("[==========]"))) {
    qWarning("No user namespace could be made: %s", qPrintable(output.left(500)));
    return std::nullopt;
  }
  return output;
}

TEST(SingleInstance, AFolderNoneCanWriteIsToldWhoeverRunsTheProgram) {
  TestDir dir;
  const QString readOnly = dir.filePath(QStringLiteral("mounted/kelvora"));
  ASSERT_TRUE(QDir().mkpath(readOnly));
  // Another account's folder: as the administrator, one given to "nobody"; as anyone else, the
  // system's own top folder.
  QString others = QDir::rootPath();
  if (::geteuid() == 0) {
    others = dir.filePath(QStringLiteral("others/kelvora"));
    ASSERT_TRUE(QDir().mkpath(others));
    ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
    ASSERT_TRUE(QFile::setPermissions(others, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
  }
  struct Row {
    const char* what;
    QString folder;
    QString why;
    QString mounted;
  };
  const Row rows[] = {
      {"a read-only mount", readOnly, QStringLiteral("The folder is read-only: the program cannot write in it."),
       readOnly},
      // The namespace knows no account but this one: any other is "nobody" there.
      {"a folder of another account", others, QStringLiteral("The folder belongs to nobody, not to this user account."),
       QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<QString> output = runInANamespace(row.folder, row.why, row.mounted);
    if (!output) GTEST_SKIP() << "this system lets no user namespace be made (unshare --user)";
    EXPECT_TRUE(output->contains(QLatin1String("[  PASSED  ] 1 test."))) << output->toStdString();
  }
}
#endif

}  // namespace single_instance_test
