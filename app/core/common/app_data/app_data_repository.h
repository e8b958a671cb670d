#pragma once

#include <QCoroTask>
#include <QList>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/common/app_data/app_data_remote_data_source.h"
#include "core/common/model/app_data_model.h"
#include "core/common/profile/profile.h"
#include "core/error/failure.h"

class AppDataLocalDataSource;
class ConnectionChecker;

// The start-up data and member profiles as results.
class AppDataRepository {
 public:
  virtual ~AppDataRepository() = default;

  virtual QCoro::Task<Result<QList<AppData>>> getAppData() = 0;
  virtual QCoro::Task<Result<Profile>> getProfile(qint64 id, std::optional<qint64> userId) = 0;
};

// App data cache-first (an offline start serves the stored list; online always asks and
// replaces the stored copy without waiting for the write); profiles online only.
class AppDataRepositoryImpl : public AppDataRepository {
 public:
  AppDataRepositoryImpl(std::shared_ptr<AppDataRemoteDataSource> remoteDataSource,
                        std::shared_ptr<ConnectionChecker> connectionChecker,
                        std::shared_ptr<AppDataLocalDataSource> localDataSource);

  QCoro::Task<Result<QList<AppData>>> getAppData() override;
  QCoro::Task<Result<Profile>> getProfile(qint64 id, std::optional<qint64> userId) override;

 private:
  std::shared_ptr<AppDataRemoteDataSource> remoteDataSource_;
  std::shared_ptr<ConnectionChecker> connectionChecker_;
  std::shared_ptr<AppDataLocalDataSource> localDataSource_;
};
