#pragma once

#include <QObject>

#include "core/storage/file_secret_store.h"
#include "core/storage/secret_store.h"

// Secrets in the OS credential store under one service name, or, where the OS has none
// (Linux without a secret service), in an owner-only file. The first call that finds no
// credential store switches every KeychainSecretStore of the process to its file. A secret
// that an earlier run left in the file is still read, and leaves the file on write or remove.
// A QObject so that an operation can tell, after waiting for the credential store, whether the
// store still exists.
class KeychainSecretStore : public QObject, public SecretStore {
 public:
  KeychainSecretStore(QString serviceName, QString fallbackFilePath);

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<bool> write(QString key, QString value) override;
  QCoro::Task<bool> remove(QString key) override;

 private:
  QString serviceName_;
  FileSecretStore fallback_;
};
