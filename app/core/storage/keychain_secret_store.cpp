#include "core/storage/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>
#include <QPointer>
#include <atomic>
#include <memory>

#include "core/utils/awaited_work.h"

namespace {

// The OS does not grow a credential store while the app runs, so the first miss decides.
std::atomic<bool> keychainMissing{false};

struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

template <class JobType>
using JobPtr = std::unique_ptr<JobType, DeleteLater>;

template <class JobType>
JobPtr<JobType> makeJob(const QString& serviceName, const QString& key) {
  JobPtr<JobType> job(new JobType(serviceName));
  job->setAutoDelete(false);  // owned here, so it outlives the wait for its signal
  job->setKey(key);
  return job;
}

// Runs a job to its end; the job then tells its outcome through error().
QCoro::Task<> run(QKeychain::Job* job) {
  const AwaitedWork awaited;
  // Listen before starting, so that the signal cannot be missed.
  auto finished = qCoro(job, &QKeychain::Job::finished);
  job->start();
  co_await std::move(finished);
}

// Whether the job's error means that there is no usable credential store, in which case the
// process switches to the file. Without libsecret or a secret service (a headless Linux) the
// library reports OtherError, so that counts too.
bool fallsBackToFile(const QKeychain::Job& job) {
  switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
      keychainMissing = true;
      qWarning("No credential store (%s); secrets go to a file readable by this user only",
               qPrintable(job.errorString()));
      return true;
    default: return false;
  }
}

void warnFailed(const char* operation, const QString& key, const QKeychain::Job& job) {
  qWarning("Credential store could not %s \"%s\": %s", operation, qPrintable(key), qPrintable(job.errorString()));
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString serviceName, QString fallbackFilePath)
    : serviceName_(std::move(serviceName)), fallback_(std::move(fallbackFilePath)) {}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key) {
  if (!keychainMissing) {
    QPointer<KeychainSecretStore> self(this);
    const auto job = makeJob<QKeychain::ReadPasswordJob>(serviceName_, key);
    co_await run(job.get());
    if (!self) co_return std::nullopt;
    if (job->error() == QKeychain::NoError) co_return job->textData();
    // EntryNotFound goes on to the file, which may hold it from a run without a credential store.
    if (job->error() != QKeychain::EntryNotFound && !fallsBackToFile(*job)) {
      warnFailed("read", key, *job);
      co_return std::nullopt;
    }
  }
  co_return co_await fallback_.read(key);
}

QCoro::Task<bool> KeychainSecretStore::write(QString key, QString value) {
  if (!keychainMissing) {
    const auto job = makeJob<QKeychain::WritePasswordJob>(serviceName_, key);
    job->setTextData(value);
    QPointer<KeychainSecretStore> self(this);
    co_await run(job.get());
    if (!self) co_return false;
    if (job->error() == QKeychain::NoError) {
      // Safe in the credential store now: no copy may linger in the file.
      co_await fallback_.remove(key);
      co_return true;
    }
    if (!fallsBackToFile(*job)) {
      warnFailed("write", key, *job);
      co_return false;
    }
  }
  co_return co_await fallback_.write(key, value);
}

QCoro::Task<bool> KeychainSecretStore::remove(QString key) {
  bool removed = true;
  if (!keychainMissing) {
    QPointer<KeychainSecretStore> self(this);
    const auto job = makeJob<QKeychain::DeletePasswordJob>(serviceName_, key);
    co_await run(job.get());
    if (!self) co_return false;
    const auto error = job->error();
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound && !fallsBackToFile(*job)) {
      warnFailed("remove", key, *job);
      removed = false;
    }
  }
  // The file may hold the key from a run without a credential store.
  const bool removedFromFile = co_await fallback_.remove(key);
  co_return removed&& removedFromFile;
}
