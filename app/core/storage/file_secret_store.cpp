#include "core/storage/file_secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent>

#include "core/storage/private_files.h"
#include "core/utils/future_result.h"
#include "core/utils/ordered_thread.h"

namespace {

// The one thread the secret files are read and written on, so that their turns keep their order.
QThreadPool& secretFileThread() {
  static QThreadPool* const pool = newOrderedThread();
  return *pool;
}

// The file's entries: empty when there is no file, nullopt when it cannot be read.
std::optional<QJsonObject> loadSecrets(const QString& filePath) {
  QFile file(filePath);
  if (!file.exists()) return QJsonObject{};
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Secret file %s cannot be opened: %s", qPrintable(filePath), qPrintable(file.errorString()));
    return std::nullopt;
  }
  // The parser's message could quote the file, so only the fact is reported.
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isObject()) {
    qWarning("Secret file %s is damaged", qPrintable(filePath));
    return std::nullopt;
  }
  return document.object();
}

bool saveSecrets(const QString& filePath, const QJsonObject& secrets) {
  makePrivateFolder(QFileInfo(filePath).absolutePath());
  QSaveFile file(filePath);
  // Owner-only before any secret is written: the temporary file starts with the umask's
  // permissions or those of the file it replaces.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    qWarning("Secret file %s cannot be written: %s", qPrintable(filePath), qPrintable(file.errorString()));
    file.cancelWriting();
    return false;
  }
  file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
  if (!file.commit()) {
    qWarning("Secret file %s cannot be written: %s", qPrintable(filePath), qPrintable(file.errorString()));
    return false;
  }
  return true;
}

std::optional<QString> readSecret(const QString& filePath, const QString& key) {
  const auto secrets = loadSecrets(filePath);
  if (!secrets) return std::nullopt;
  const QJsonValue value = secrets->value(key);
  if (!value.isString()) return std::nullopt;
  return value.toString();
}

bool writeSecret(const QString& filePath, const QString& key, const QString& value) {
  // A damaged file is replaced: losing its other entries beats never saving a token again.
  QJsonObject secrets = loadSecrets(filePath).value_or(QJsonObject{});
  secrets.insert(key, value);
  return saveSecrets(filePath, secrets);
}

bool removeSecret(const QString& filePath, const QString& key) {
  if (!QFileInfo::exists(filePath)) return true;
  const auto secrets = loadSecrets(filePath);
  if (secrets && !secrets->contains(key)) return true;
  // A damaged file is replaced too: it may still hold the secret.
  QJsonObject kept = secrets.value_or(QJsonObject{});
  kept.remove(key);
  return saveSecrets(filePath, kept);
}

}  // namespace

FileSecretStore::FileSecretStore(QString filePath) : filePath_(std::move(filePath)) {}

QCoro::Task<std::optional<QString>> FileSecretStore::read(QString key) {
  QFuture<std::optional<QString>> done =
      QtConcurrent::run(&secretFileThread(), [path = filePath_, key] { return readSecret(path, key); });
  co_return co_await takeWhenFinished(std::move(done));
}

QCoro::Task<bool> FileSecretStore::write(QString key, QString value) {
  QFuture<bool> done =
      QtConcurrent::run(&secretFileThread(), [path = filePath_, key, value] { return writeSecret(path, key, value); });
  co_return co_await takeWhenFinished(std::move(done));
}

QCoro::Task<bool> FileSecretStore::remove(QString key) {
  QFuture<bool> done =
      QtConcurrent::run(&secretFileThread(), [path = filePath_, key] { return removeSecret(path, key); });
  co_return co_await takeWhenFinished(std::move(done));
}

void FileSecretStore::waitUntilWritten() { secretFileThread().waitForDone(); }
