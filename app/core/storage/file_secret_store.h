#pragma once

#include <QJsonObject>

#include "core/storage/secret_store.h"

// Secrets in a JSON file (key → text) that only the user may read: where the OS has no
// credential store. The file is replaced atomically and is owner-only before a secret is in it.
// On Windows the permissions only clear the read-only flag; the per-user folder protects it there.
class FileSecretStore : public SecretStore {
 public:
  explicit FileSecretStore(QString filePath);

  QString filePath() const { return filePath_; }

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<bool> write(QString key, QString value) override;
  QCoro::Task<bool> remove(QString key) override;

 private:
  // The file's entries: empty when there is no file, nullopt when it cannot be read.
  std::optional<QJsonObject> load() const;
  bool save(const QJsonObject& secrets) const;

  QString filePath_;
};
