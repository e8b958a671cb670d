#include "core/storage/private_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

bool ownerOnly(const QFileInfo& info) {
  if (info.isSymLink()) return true;  // setting its mode would change what it points at
  const auto wanted = info.isDir() ? kOwnerFolder : kOwnerFile;
  // "User" flags only repeat the owner's for our own files.
  const auto now = info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  if (now == wanted) return true;
  if (QFile::setPermissions(info.absoluteFilePath(), wanted)) return true;
  qWarning("Cannot make %s private to this user", qPrintable(info.absoluteFilePath()));
  return false;
}

}  // namespace

bool makePrivateFolder(const QString& path) {
#ifdef Q_OS_WIN
  return QDir().mkpath(path);
#else
  // The parents mkpath is about to make, so that they are tightened too.
  QStringList missing;
  for (QString folder = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(folder);) {
    missing << folder;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder) break;
    folder = parent;
  }
  // Each made owner-only at once, from the outermost down: no moment in which another account
  // could open it.
  for (auto folder = missing.crbegin(); folder != missing.crend(); ++folder)
    if (!QDir().mkdir(*folder, kOwnerFolder) && !QFileInfo(*folder).isDir()) return false;
  if (!QFileInfo(path).isDir()) return false;
  if (missing.isEmpty()) missing << path;
  bool tightened = true;
  for (const QString& folder : missing) tightened = ownerOnly(QFileInfo(folder)) && tightened;
  return tightened;
#endif
}

bool makePrivateFile(const QString& path) {
#ifdef Q_OS_WIN
  Q_UNUSED(path);
  return true;
#else
  QFile file(path);
  if (!file.exists()) {
    // Created owner-only at once: no moment in which another account could open it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) return file.exists();
    file.close();
  }
  return ownerOnly(QFileInfo(path));
#endif
}

void tightenToOwner(const QString& path) {
#ifdef Q_OS_WIN
  Q_UNUSED(path);
#else
  const QFileInfo info(path);
  if (info.exists() || info.isSymLink()) ownerOnly(info);
#endif
}

void tightenFolderTree(const QString& folder) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
#else
  const QFileInfo root(folder);
  if (!root.isDir() || root.isSymLink()) return;
  // The folder first, so that what is inside is out of others' reach while the rest is changed.
  ownerOnly(root);
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    ownerOnly(it.fileInfo());
  }
#endif
}
