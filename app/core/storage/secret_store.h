#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Where the app keeps secrets such as the member's token; asynchronous because the OS
// credential store is. Implementations never put a secret into a log or an error message.
class SecretStore {
 public:
  SecretStore() = default;
  SecretStore(const SecretStore&) = delete;
  SecretStore& operator=(const SecretStore&) = delete;
  virtual ~SecretStore() = default;

  // The secret under the key; nullopt when there is none or it cannot be read.
  virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
  // Whether the secret was stored.
  virtual QCoro::Task<bool> write(QString key, QString value) = 0;
  // Whether the key is gone; removing an absent key succeeds.
  virtual QCoro::Task<bool> remove(QString key) = 0;
};
