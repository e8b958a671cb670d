#include "core/storage/file_secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "core/storage/private_files.h"

FileSecretStore::FileSecretStore(QString filePath) : filePath_(std::move(filePath)) {}

QCoro::Task<std::optional<QString>> FileSecretStore::read(QString key) {
  const auto secrets = load();
  if (!secrets) co_return std::nullopt;
  const QJsonValue value = secrets->value(key);
  if (!value.isString()) co_return std::nullopt;
  co_return value.toString();
}

QCoro::Task<bool> FileSecretStore::write(QString key, QString value) {
  // A damaged file is replaced: losing its other entries beats never saving a token again.
  QJsonObject secrets = load().value_or(QJsonObject{});
  secrets.insert(key, value);
  co_return save(secrets);
}

QCoro::Task<bool> FileSecretStore::remove(QString key) {
  if (!QFileInfo::exists(filePath_)) co_return true;
  const auto secrets = load();
  if (secrets && !secrets->contains(key)) co_return true;
  // A damaged file is replaced too: it may still hold the secret.
  QJsonObject kept = secrets.value_or(QJsonObject{});
  kept.remove(key);
  co_return save(kept);
}

std::optional<QJsonObject> FileSecretStore::load() const {
  QFile file(filePath_);
  if (!file.exists()) return QJsonObject{};
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Secret file %s cannot be opened: %s", qPrintable(filePath_), qPrintable(file.errorString()));
    return std::nullopt;
  }
  // The parser's message could quote the file, so only the fact is reported.
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isObject()) {
    qWarning("Secret file %s is damaged", qPrintable(filePath_));
    return std::nullopt;
  }
  return document.object();
}

bool FileSecretStore::save(const QJsonObject& secrets) const {
  makePrivateFolder(QFileInfo(filePath_).absolutePath());
  QSaveFile file(filePath_);
  // Owner-only before any secret is written: the temporary file starts with the umask's
  // permissions or those of the file it replaces.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    qWarning("Secret file %s cannot be written: %s", qPrintable(filePath_), qPrintable(file.errorString()));
    file.cancelWriting();
    return false;
  }
  file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
  if (!file.commit()) {
    qWarning("Secret file %s cannot be written: %s", qPrintable(filePath_), qPrintable(file.errorString()));
    return false;
  }
  return true;
}
