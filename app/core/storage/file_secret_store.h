#pragma once

#include <QJsonObject>

#include "core/storage/secret_store.h"

// Secrets in a JSON file (key → text) that only the user may read: where the OS has no
// credential store. The file is replaced atomically and is owner-only before a secret is in it.
// On Windows the permissions only clear the read-only flag; the per-user folder protects it there.
// Reads and writes run one at a time, in the order asked, on a thread of their own: a write waits
// for the disk's flush, which must never hold the window.
class FileSecretStore : public SecretStore {
 public:
  explicit FileSecretStore(QString filePath);

  QString filePath() const { return filePath_; }

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<bool> write(QString key, QString value) override;
  QCoro::Task<bool> remove(QString key) override;

  // Blocks until every read and write asked of any such store so far has ended (the program's end).
  static void waitUntilWritten();

 private:
  QString filePath_;
};
