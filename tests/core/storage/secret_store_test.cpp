/*
 * Runs one table of write and remove steps against three kinds of secret store, then reads back
 * from the store used and, where the kind keeps a file, from a second store over that file. Each
 * kind is a struct with open and reopen, so the typed test needs no concrete class. Further tests
 * cover the file itself: owner-only modes, damaged content, failed writes and the keychain store's
 * use of it. Those that provoke errors capture Qt's log to show that the secret stays out of it.
 * Keychain tests are skipped when a credential service may be reachable.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>
#include <vector>

#include "core/storage/file_secret_store.h"
#include "core/storage/keychain_secret_store.h"
#include "core/storage/memory_secret_store.h"
#include "core/storage/qt_print.h"
#include "support/await.h"
#include "support/temp_dir.h"

namespace secret_store_test {

// No test here makes the "secrets" folder, so the first write through this path has to create the
// folder as well as the file.
QString secretFile(const TestDir& dir) { return dir.filePath(QStringLiteral("secrets/secrets.json")); }

// The implementations under test: how to make one, and how to read what it saved afresh.
struct InMemory {
  static std::unique_ptr<SecretStore> open(const TestDir&) { return std::make_unique<MemorySecretStore>(); }
  // Null makes the typed test leave out its second round of reads.
  static std::unique_ptr<SecretStore> reopen(const TestDir&) { return nullptr; }  // keeps nothing
};

struct InFile {
  static std::unique_ptr<SecretStore> open(const TestDir& dir) {
    return std::make_unique<FileSecretStore>(secretFile(dir));
  }
  static std::unique_ptr<SecretStore> reopen(const TestDir& dir) { return open(dir); }
};

// The keychain store on a machine without a credential store: what it saved must be in its file.
struct KeychainWithoutCredentialStore {
  static std::unique_ptr<SecretStore> open(const TestDir& dir) {
    return std::make_unique<KeychainSecretStore>(QStringLiteral("kelvora-tests"), secretFile(dir));
  }
  // Reopened as a plain file store, not as another keychain store, so the reads prove that the
  // secret is in the file and in a form FileSecretStore understands.
  static std::unique_ptr<SecretStore> reopen(const TestDir& dir) { return InFile::open(dir); }
};

// A session bus that offers a secret service is a real credential store; a bare test bus is not.
bool hasSessionBus() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  // A null interface means an address is set but the connection failed. That counts as a possible
  // credential store too, so doubt ends in a skip and not in a write.
  return !bus || bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

template <class Kind>
class SecretStoreTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running. The kind is compared first, so the
  // memory and file kinds run without asking the bus.
  void SetUp() override {
    // A desktop session may have a real credential store, which tests must not write to.
    if (std::is_same_v<Kind, KeychainWithoutCredentialStore> && hasSessionBus())
      GTEST_SKIP() << "a D-Bus session may reach a real credential store";
  }
};

using Kinds = ::testing::Types<InMemory, InFile, KeychainWithoutCredentialStore>;
TYPED_TEST_SUITE(SecretStoreTest, Kinds);

struct Step {
  enum Kind { Write, Remove } kind;
  QString key;
  QString value = {};
};

// In reads, nullopt means the key must be absent, while "" means it is present with an empty
// secret. The "empty secret" row depends on that difference.
struct SecretRow {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::pair<QString, std::optional<QString>>> reads;
};

const QString kToken = QStringLiteral("TOKEN");
// Quotes, a line break, a backslash and nested JSON must survive the escaping of a JSON file, and
// the last character takes two UTF-16 units in a QString.
const QString kTricky = QString::fromUtf8("₦1,500.00 \"quoted\" a=b;c\nline {\"json\":[1]} \\ 🎓");
const QString kLong = QString(4096, u'x');

// The last row writes a key with a slash and quotes and then reads "a" as absent, so a store must
// take the key whole and not split it at the slash.
const std::vector<SecretRow> kSecretRows = {
    {"nothing written", {}, {{kToken, std::nullopt}}},
    {"written", {{Step::Write, kToken, "17|aBcD"}}, {{kToken, "17|aBcD"}}},
    {"overwritten", {{Step::Write, kToken, "old"}, {Step::Write, kToken, "new"}}, {{kToken, "new"}}},
    {"removed", {{Step::Write, kToken, "old"}, {Step::Remove, kToken}}, {{kToken, std::nullopt}}},
    {"written again after removal",
     {{Step::Write, kToken, "old"}, {Step::Remove, kToken}, {Step::Write, kToken, "new"}},
     {{kToken, "new"}}},
    {"absent key removed", {{Step::Remove, kToken}}, {{kToken, std::nullopt}}},
    {"keys kept apart",
     {{Step::Write, kToken, "a"}, {Step::Write, "OTHER", "b"}, {Step::Remove, "OTHER"}},
     {{kToken, "a"}, {"OTHER", std::nullopt}}},
    {"empty secret", {{Step::Write, kToken, ""}}, {{kToken, ""}}},
    {"tricky secret", {{Step::Write, kToken, kTricky}}, {{kToken, kTricky}}},
    {"long secret", {{Step::Write, kToken, kLong}}, {{kToken, kLong}}},
    {"tricky key", {{Step::Write, "a/b c=\"d\"", "v"}}, {{"a/b c=\"d\"", "v"}, {"a", std::nullopt}}},
};

void expectReads(SecretStore& store, const SecretRow& row) {
  for (const auto& [key, expected] : row.reads) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_EQ(awaitTask(store.read(key)), expected);
  }
}

// Every message Qt logs while it lives.
class LogCapture {
 public:
  // The handler replaces the previous one and does not forward to it, so captured messages are not
  // printed. The list is emptied here because it outlives each instance.
  LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handle)) { messages_.clear(); }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  const QStringList& messages() const { return messages_; }

 private:
  static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { messages_ << message; }
  // Qt's handler is a plain function pointer with no object attached, so the list has to be
  // static. All instances share it, and a second one made while the first lives would clear the
  // first one's messages.
  static inline QStringList messages_;
  QtMessageHandler previous_;
};

QFileDevice::Permissions modeBits(const QString& path) {
  // Without the "current user" flags, which only repeat the owner's when we own the file.
  return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TYPED_TEST(SecretStoreTest, ReadsWhatTheLastWriteOrRemoveLeft) {
  for (const SecretRow& row : kSecretRows) {
    SCOPED_TRACE(row.name);
    // A new folder for each row keeps secrets from an earlier row out of reads that expect
    // nothing.
    TestDir dir;
    const auto store = TypeParam::open(dir);
    for (const Step& step : row.steps) {
      const bool done =
          step.kind == Step::Write ? awaitTask(store->write(step.key, step.value)) : awaitTask(store->remove(step.key));
      EXPECT_TRUE(done) << step.key.toStdString();
    }
    {
      SCOPED_TRACE("the store written to");
      expectReads(*store, row);
    }
    // The first store is still alive here, so a write must have reached the file by the time its
    // task finishes, not only when the store is destroyed.
    if (const auto reopened = TypeParam::reopen(dir)) {
      SCOPED_TRACE("a new store over its file");
      expectReads(*reopened, row);
    }
  }
}

TEST(FileSecretStore, OnlyTheOwnerMayReadOrWriteTheFile) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "owner-only modes are a Unix notion";
#endif
  TestDir dir;
  const QString path = secretFile(dir);
  FileSecretStore store(path);
  ASSERT_TRUE(awaitTask(store.write(kToken, QStringLiteral("t1"))));
  EXPECT_EQ(modeBits(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  // A file that others could read is tightened by the next write, not copied.
  ASSERT_TRUE(QFile::setPermissions(
      path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  // The value differs from the first one, so the read below shows that this write replaced the
  // content and did not merely fix the mode.
  ASSERT_TRUE(awaitTask(store.write(kToken, QStringLiteral("t2"))));
  EXPECT_EQ(modeBits(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(awaitTask(store.read(kToken)), QStringLiteral("t2"));
}

TEST(FileSecretStore, RemovingFromNoFileMakesNoFile) {
  TestDir dir;
  FileSecretStore store(secretFile(dir));
  // Removing an absent key counts as success, and it must not leave an empty file behind.
  EXPECT_TRUE(awaitTask(store.remove(kToken)));
  EXPECT_FALSE(QFileInfo::exists(secretFile(dir)));
}

TEST(FileSecretStore, DamagedFileReadsAsNothingGoesOnRemoveAndStaysOutOfTheLog) {
  TestDir dir;
  const QString path = dir.filePath(QStringLiteral("secrets.json"));
  QFile damaged(path);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // The text ends inside a JSON string, as after an interrupted write, so it cannot be parsed.
  damaged.write("{\"TOKEN\": \"half-written-secret");
  damaged.close();

  FileSecretStore store(path);
  LogCapture log;
  EXPECT_EQ(awaitTask(store.read(kToken)), std::nullopt);
  // The damage has to be reported, yet the report may not quote the file's content.
  EXPECT_FALSE(log.messages().isEmpty());
  EXPECT_FALSE(log.messages().join(u'\n').contains(QStringLiteral("half-written-secret")));

  // Signing out must not leave the damaged secret behind.
  EXPECT_TRUE(awaitTask(store.remove(kToken)));
  // Opening for reading fails on a missing file, so remove has to leave a file in place, only
  // without the old text.
  ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
  EXPECT_FALSE(damaged.readAll().contains("half-written-secret"));
  damaged.close();

  ASSERT_TRUE(awaitTask(store.write(kToken, QStringLiteral("fresh"))));
  EXPECT_EQ(awaitTask(FileSecretStore(path).read(kToken)), QStringLiteral("fresh"));
}

TEST(FileSecretStore, FailedWriteSaysSoWithoutTheSecret) {
  TestDir dir;
  // The file's folder cannot be made: a plain file stands in its place.
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  FileSecretStore store(dir.filePath(QStringLiteral("blocker/secrets.json")));
  LogCapture log;
  EXPECT_FALSE(awaitTask(store.write(kToken, QStringLiteral("do-not-log-me"))));
  EXPECT_FALSE(log.messages().isEmpty());
  EXPECT_FALSE(log.messages().join(u'\n').contains(QStringLiteral("do-not-log-me")));
  // A failed write must not linger in memory: the same store reads nothing afterwards.
  EXPECT_EQ(awaitTask(store.read(kToken)), std::nullopt);
}

TEST(KeychainSecretStore, WithoutCredentialStoreEveryInstanceUsesTheOwnerOnlyFile) {
  if (hasSessionBus()) GTEST_SKIP() << "a D-Bus session may reach a real credential store";
  TestDir dir;
  const QString path = secretFile(dir);
  LogCapture log;
  // Each call uses its own temporary store, so the value can pass from one to the next only
  // through what was saved.
  ASSERT_TRUE(awaitTask(KeychainSecretStore(QStringLiteral("kelvora-tests"), path).write(kToken, "in-the-file")));
  EXPECT_EQ(awaitTask(KeychainSecretStore(QStringLiteral("kelvora-tests"), path).read(kToken)),
            QStringLiteral("in-the-file"));
  EXPECT_EQ(awaitTask(FileSecretStore(path).read(kToken)), QStringLiteral("in-the-file"));
#ifdef Q_OS_UNIX
  EXPECT_EQ(modeBits(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
  EXPECT_FALSE(log.messages().join(u'\n').contains(QStringLiteral("in-the-file")));
}

}  // namespace secret_store_test
