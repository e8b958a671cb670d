/*
 * Declares the repository that stands between the use cases and the local datasource. Its methods
 * are coroutines that take their arguments by value, so the values outlive any suspension, and
 * they share nothing but the datasource pointer.
 */
#pragma once

#include <memory>

#include "features/system_user/data/datasources/local_system_user_datasources.h"
#include "features/system_user/domain/repositories/system_user_repository.h"

// Turns the store's errors into failures.
class SystemUserRepositoryImpl : public SystemUserRepository {
 public:
  explicit SystemUserRepositoryImpl(std::shared_ptr<LocalSystemUserDatasources> datasource);

  QCoro::Task<Result<qint64>> createSystemUser(QString firstName, QString lastName, QString username,
                                               QString password) override;
  QCoro::Task<Result<SystemUserEntity>> loginUser(QString username, QString password) override;
  QCoro::Task<Result<SystemUserEntity>> checkPassword(qint64 id, QString password) override;
  QCoro::Task<Result<SystemUserEntity>> updateUser(qint64 id, QString firstName, QString lastName,
                                                   QString username) override;
  // An error means the removal failed; a value of false means it ran without deleting a row.
  QCoro::Task<Result<bool>> removeUser(qint64 id) override;
  QCoro::Task<Result<std::vector<SystemUserEntity>>> getUsers() override;
  QCoro::Task<Result<SystemUserEntity>> getActiveUser() override;

 private:
  // Shared, so that a running call can hold its own reference beyond this object's lifetime.
  std::shared_ptr<LocalSystemUserDatasources> datasource_;
};
