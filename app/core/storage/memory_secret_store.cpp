/*
 * Answers from a hash; no coroutine here waits, so each finishes within the call.
 */
#include "core/storage/memory_secret_store.h"

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key) {
  const auto found = secrets_.constFind(key);
  if (found == secrets_.constEnd()) co_return std::nullopt;
  co_return *found;
}

QCoro::Task<bool> MemorySecretStore::write(QString key, QString value) {
  secrets_.insert(key, value);
  co_return true;
}

// Removing an absent key also counts as success.
QCoro::Task<bool> MemorySecretStore::remove(QString key) {
  secrets_.remove(key);
  co_return true;
}
