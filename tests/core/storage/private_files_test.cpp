// On a shared computer the program's files are the user's alone: what it makes and what an older
// version left are owner-only (files 0600, folders 0700).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

#include "core/common/widgets/network_image/network_image.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "shell/startup/app_startup.h"
#include "support/await.h"
#include "support/temp_dir.h"

namespace private_files_test {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthersRead = QFileDevice::ReadGroup | QFileDevice::ReadOther;

QFileDevice::Permissions modeOf(const QString& path) {
  // Without the "current user" flags, which only repeat the owner's for our own files.
  return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

void writeOpenFile(const QString& path, const QByteArray& content) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  ASSERT_TRUE(file.setPermissions(kOwnerFile | kOthersRead));
}

void openUpFolder(const QString& path) { ASSERT_TRUE(QFile::setPermissions(path, kOwnerFolder | kOthersRead)); }

struct MadeFile {
  const char* what;
  // Makes the thing under the folder given; answers the file (or folder) it made.
  std::function<QString(const QString& folder)> make;
};

const MadeFile kMadeFiles[] = {
    {"the settings file",
     [](const QString& folder) {
       const QString path = QDir(folder).filePath("support/preferences.ini");
       SettingsPreferenceStore store(path);
       store.setString(QStringLiteral("email"), QStringLiteral("ada@example.com"));
       return path;
     }},
    {"the database",
     [](const QString& folder) {
       const QString path = QDir(folder).filePath("support/database.db");
       Database database(connect(path));
       awaitTask(database.deleteAll());
       return path;
     }},
    {"the secrets file",
     [](const QString& folder) {
       const QString path = QDir(folder).filePath("support/secrets.json");
       FileSecretStore store(path);
       EXPECT_TRUE(awaitTask(store.write(QStringLiteral("token"), QStringLiteral("t1"))));
       return path;
     }},
    {"the data folder",
     [](const QString& folder) {
       const QString path = QDir(folder).filePath("support/KelvoraData");
       EXPECT_TRUE(createKelvoraDataFolder(path));
       return path;
     }},
    {"the pictures' cache",
     [](const QString& folder) {
       const QString path = QDir(folder).filePath("support/images");
       NetworkImageCache::instance().setDiskCacheDirectory(path);
       // Made on the disk's own thread.
       EXPECT_TRUE(finishPendingWork(std::chrono::seconds(20)));
       return path;
     }},
};

TEST(PrivateFiles, WhatTheProgramMakesIsTheUsersAlone) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "owner-only modes are a POSIX notion";
#endif
  for (const MadeFile& row : kMadeFiles) {
    SCOPED_TRACE(row.what);
    TestDir dir;
    const QString made = row.make(dir.path());
    ASSERT_TRUE(QFileInfo::exists(made));
    EXPECT_EQ(modeOf(made), QFileInfo(made).isDir() ? kOwnerFolder : kOwnerFile);
    EXPECT_EQ(modeOf(QDir(dir.path()).filePath("support")), kOwnerFolder);
  }
}

// The folders the pictures' disk cache keeps its files in are the user's alone as they are made, not
// only from the next start on.
TEST(PrivateFiles, ThePicturesCacheFoldersAreTheUsersAloneFromTheFirstRun) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "owner-only modes are a POSIX notion";
#endif
  TestDir dir;
  const QString images = dir.filePath("cache/images");
  NetworkImageCache::instance().setDiskCacheDirectory(images);
  ASSERT_TRUE(finishPendingWork(std::chrono::seconds(20)));
  QStringList folders{images, images + "/data8"};
  for (int i = 0; i < 16; ++i) folders << images + "/data8/" + QString::number(i, 16);
  for (const QString& folder : folders) {
    ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(modeOf(folder), kOwnerFolder) << folder.toStdString();
  }
}

TEST(PrivateFiles, WhatAnOlderVersionLeftOpenIsTightenedAtStartUp) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "owner-only modes are a POSIX notion";
#endif
  TestDir dir;
  const QDir root(dir.path());
  const QString support = root.filePath("Kelvora/kelvora");
  const QString data = root.filePath("KelvoraData");
  const QStringList files{support + "/preferences.ini", support + "/database.db", support + "/database.db-journal",
                          support + "/web_profile/Cookies", data + "/note.txt"};
  for (const QString& file : files) writeOpenFile(file, "x");
  for (const QString& folder : {support, support + "/web_profile", data}) openUpFolder(folder);
  // A link out of the folders is not followed: what it points at is not the program's.
  const QString outside = root.filePath("elsewhere/shared.txt");
  writeOpenFile(outside, "x");
  ASSERT_TRUE(QFile::link(outside, support + "/link.txt"));

  keepUserDataPrivate({data, support});

  for (const QString& file : files) EXPECT_EQ(modeOf(file), kOwnerFile) << file.toStdString();
  for (const QString& folder : {support, support + "/web_profile", data})
    EXPECT_EQ(modeOf(folder), kOwnerFolder) << folder.toStdString();
  EXPECT_EQ(modeOf(outside), kOwnerFile | kOthersRead);
}

// At start the program's own folders in the user's data locations are tightened: the company's
// folder above the program's, the data folder and the program's cache with the pictures; a folder
// of the same locations that is not the program's is left as it is.
TEST(PrivateFiles, StartUpTightensTheProgramsOwnFoldersInTheUsersLocations) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "owner-only modes are a POSIX notion";
#endif
  TestDir dir;
  const QString company = QFileInfo(*applicationSupportFolder()).absolutePath();
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  ASSERT_TRUE(company.startsWith(dir.path()));
  ASSERT_TRUE(cache.startsWith(dir.path()));
  const QStringList ours{company, *applicationSupportFolder(), kelvoraDataFolderPath(),
                         cache,   cache + "/images",           cache + "/images/data8/f"};
  const QString others = QDir(QFileInfo(company).absolutePath()).filePath("another-program");
  for (const QString& folder : ours + QStringList{others}) ASSERT_TRUE(QDir().mkpath(folder));
  for (const QString& folder : ours + QStringList{others}) openUpFolder(folder);

  keepUserDataPrivate();

  for (const QString& folder : ours) EXPECT_EQ(modeOf(folder), kOwnerFolder) << folder.toStdString();
  EXPECT_EQ(modeOf(others), kOwnerFolder | kOthersRead);
}

TEST(PrivateFiles, TheDatabaseTightensItsOwnOlderFilesWhenItOpens) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "owner-only modes are a POSIX notion";
#endif
  TestDir dir;
  const QString path = dir.filePath("support/database.db");
  {
    Database database(connect(path));
    awaitTask(database.deleteAll());
  }
  ASSERT_TRUE(QFile::setPermissions(path, kOwnerFile | kOthersRead));
  const QString shm = path + "-shm";
  writeOpenFile(shm, "x");
  openUpFolder(dir.filePath("support"));

  Database database(connect(path));
  awaitTask(database.deleteAll());
  EXPECT_EQ(modeOf(path), kOwnerFile);
  EXPECT_EQ(modeOf(shm), kOwnerFile);
  EXPECT_EQ(modeOf(dir.filePath("support")), kOwnerFolder);
}

}  // namespace private_files_test
