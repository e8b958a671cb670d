// One copy of the program a user: the lock in the user's data folder and the local socket that a
// later start wakes the first copy with.

#include "core/startup/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "support/await.h"
#include "support/eventually.h"
#include "support/settle.h"
#include "support/temp_dir.h"

namespace single_instance_test {

TEST(SingleInstance, ALaterStartWakesTheFirstAndAnotherUsersStartsItsOwn) {
  TestDir dir;
  const QString mine = dir.filePath(QStringLiteral("ada/Kelvora/kelvora"));
  auto first = std::make_unique<SingleInstance>(mine);
  ASSERT_TRUE(first->claim());
  QSignalSpy woken(first.get(), &SingleInstance::wakeRequested);

  SingleInstance later(mine);
  EXPECT_FALSE(later.claim());
  EXPECT_TRUE(awaitTask(later.wakeFirst()));
  ASSERT_TRUE(woken.count() > 0 || woken.wait(10000));
  EXPECT_EQ(woken.count(), 1);

  // Another user's folder is a program of its own.
  SingleInstance other(dir.filePath(QStringLiteral("tunde/Kelvora/kelvora")));
  EXPECT_TRUE(other.claim());
  EXPECT_NE(SingleInstance::serverName(mine), SingleInstance::serverName(dir.filePath(QStringLiteral("tunde"))));

  // Once the first copy has ended, the next start is the first.
  first.reset();
  SingleInstance next(mine);
  EXPECT_TRUE(next.claim());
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
  EXPECT_TRUE(start.claim());
  EXPECT_FALSE(SingleInstance(folder).claim());
}

TEST(SingleInstance, OnlyTheWakeRequestWakesTheFirstCopy) {
  TestDir dir;
  const QString folder = dir.filePath(QStringLiteral("kelvora"));
  SingleInstance first(folder);
  ASSERT_TRUE(first.claim());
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

}  // namespace single_instance_test
