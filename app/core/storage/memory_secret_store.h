#pragma once

#include <QHash>

#include "core/storage/secret_store.h"

// A SecretStore that lives in memory only: for tests.
class MemorySecretStore : public SecretStore {
 public:
  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<bool> write(QString key, QString value) override;
  QCoro::Task<bool> remove(QString key) override;

 private:
  QHash<QString, QString> secrets_;
};
