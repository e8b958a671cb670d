// The stores a student's choices, session and secrets are written through never make the calling
// thread (the window's, in the program) wait for the disk: the flush runs on a thread of its own,
// and what was written still reaches the file.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <ostream>
#include <string>

#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "support/await.h"
#include "support/disk_flushes.h"
#include "support/eventually.h"
#include "support/temp_dir.h"

namespace disk_flush_test {

struct Write {
  std::string name;
  QString file;
  // Writes on the calling thread; the value written must then turn up in the file.
  std::function<void(const QString& path)> write;
  friend void PrintTo(const Write& write, std::ostream* out) { *out << write.name; }
};

class DiskFlushTest : public ::testing::TestWithParam<Write> {};

TEST_P(DiskFlushTest, TheCallersThreadNeverFlushesAndTheFileGetsTheWrite) {
  TestDir dir;
  const QString path = dir.filePath(GetParam().file);
  disk_flushes::watchThisThread();
  GetParam().write(path);
  const bool written = eventually([&] {
    QFile file(path);
    return disk_flushes::elsewhere() + disk_flushes::onWatchedThread() > 0 && file.open(QIODevice::ReadOnly) &&
           file.readAll().contains("t-1");
  });
  ASSERT_TRUE(written) << "the write never reached " << path.toStdString();
  EXPECT_EQ(disk_flushes::onWatchedThread(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, DiskFlushTest,
                         ::testing::Values(Write{"Preferences", QStringLiteral("preferences.ini"),
                                                 [](const QString& path) {
                                                   SettingsPreferenceStore store(path);
                                                   store.setString(QStringLiteral("TOKEN"), QStringLiteral("t-1"));
                                                 }},
                                           Write{"Secrets", QStringLiteral("secrets.json"),
                                                 [](const QString& path) {
                                                   FileSecretStore store(path);
                                                   EXPECT_TRUE(awaitTask(
                                                       store.write(QStringLiteral("token"), QStringLiteral("t-1"))));
                                                 }}),
                         [](const ::testing::TestParamInfo<Write>& info) { return info.param.name; });

}  // namespace disk_flush_test
