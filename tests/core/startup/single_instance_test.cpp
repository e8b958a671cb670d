// One copy of the program a user: the lock in the user's data folder and the local socket that a
// later start wakes the first copy with.

#include "core/startup/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "support/await.h"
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
// does not go looking for a first copy that is not there.
TEST(SingleInstance, AFolderThatCannotBeWrittenIsToldFromALockThatIsHeld) {
  TestDir dir;
  struct Row {
    const char* what;
    QString folder;
    bool asRootToo;  // whether the folder stays unwritable for the administrator
  };
  // A file where the program's folder should be: nothing can be made there.
  const QString inTheWay = dir.filePath(QStringLiteral("data/Kelvora"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(inTheWay).absolutePath()));
  QFile file(inTheWay);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString readOnly = dir.filePath(QStringLiteral("read-only/kelvora"));
  ASSERT_TRUE(QDir().mkpath(readOnly));
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const Row rows[] = {{"a file in the folder's place", inTheWay + "/kelvora", true},
                      {"a read-only folder", readOnly, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
#ifdef Q_OS_UNIX
    if (!row.asRootToo && ::geteuid() == 0) continue;  // the administrator writes there all the same
#endif
    SingleInstance start(row.folder);
    EXPECT_EQ(start.claim(), Claim::unwritable);
    EXPECT_FALSE(start.problem().isEmpty());
    EXPECT_EQ(start.folder(), row.folder);
  }
  ASSERT_TRUE(
      QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

}  // namespace single_instance_test
