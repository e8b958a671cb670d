#include "core/common/app_data/app_data_repository.h"

#include <QtGlobal>
#include <exception>
#include <utility>

#include "core/common/data/app_data_local_data_source.h"
#include "core/network/connection_checker.h"
#include "core/network/repository_forms.h"

namespace {

// Stores a fetched list; nobody waits for it and a failure is only reported on the console.
// The frame holds the store, so the write finishes even when its starter is gone.
QCoro::Task<> storeInBackground(std::shared_ptr<AppDataLocalDataSource> local, QList<AppDataModel> entries) {
  try {
    co_await local->uploadLocalAppData(std::move(entries));
  } catch (const std::exception& error) {
    qWarning("AppDataRepository: storing the app data failed: %s", error.what());
  }
}

}  // namespace

AppDataRepositoryImpl::AppDataRepositoryImpl(std::shared_ptr<AppDataRemoteDataSource> remoteDataSource,
                                             std::shared_ptr<ConnectionChecker> connectionChecker,
                                             std::shared_ptr<AppDataLocalDataSource> localDataSource)
    : remoteDataSource_(std::move(remoteDataSource)),
      connectionChecker_(std::move(connectionChecker)),
      localDataSource_(std::move(localDataSource)) {}

QCoro::Task<Result<QList<AppData>>> AppDataRepositoryImpl::getAppData() {
  auto remote = remoteDataSource_;
  auto local = localDataSource_;
  auto checker = connectionChecker_;
  // The cache-first form, written out: the stored list serves only an offline start.
  QList<AppDataModel> stored = co_await local->loadData();
  if (!stored.isEmpty()) {
    const bool connected = co_await checker->isConnected();
    if (!connected) co_return Result<QList<AppData>>(QList<AppData>(stored.cbegin(), stored.cend()));
  }
  // A named local: g++ 12 mishandles temporaries built inside a co_await expression.
  auto fetch = [remote] { return remote->getData(); };
  Result<QList<AppDataModel>> fetched = co_await passThrough(std::move(fetch));
  if (!fetched) co_return std::unexpected(fetched.error());
  storeInBackground(local, *fetched);  // not awaited: the list is published whether or not it is stored
  co_return Result<QList<AppData>>(QList<AppData>(fetched->cbegin(), fetched->cend()));
}

QCoro::Task<Result<Profile>> AppDataRepositoryImpl::getProfile(qint64 id, std::optional<qint64> userId) {
  auto remote = remoteDataSource_;
  auto checker = connectionChecker_;
  auto fetch = [remote, id, userId] { return remote->getProfile(id, userId); };
  Result<Profile> profile = co_await onlineGated(std::move(checker), std::move(fetch));
  co_return profile;
}
