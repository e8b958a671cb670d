#pragma once

#include <QCoroTask>
#include <QString>
#include <vector>

#include "core/error/failure.h"
#include "features/system_user/domain/entities/system_user_entity.h"

// The system-user store as results: the store's own message, a data-validation message, or
// "Unexpected Error".
class SystemUserRepository {
 public:
  virtual ~SystemUserRepository() = default;

  virtual QCoro::Task<Result<qint64>> createSystemUser(QString firstName, QString lastName, QString username,
                                                       QString password) = 0;
  virtual QCoro::Task<Result<SystemUserEntity>> loginUser(QString username, QString password) = 0;
  // The user when `password` is theirs; who is signed in stays as it was.
  virtual QCoro::Task<Result<SystemUserEntity>> checkPassword(qint64 id, QString password) = 0;
  virtual QCoro::Task<Result<SystemUserEntity>> updateUser(qint64 id, QString firstName, QString lastName,
                                                           QString username) = 0;
  virtual QCoro::Task<Result<bool>> removeUser(qint64 id) = 0;
  virtual QCoro::Task<Result<std::vector<SystemUserEntity>>> getUsers() = 0;
  virtual QCoro::Task<Result<SystemUserEntity>> getActiveUser() = 0;

  static inline const QString kUnexpectedError = QStringLiteral("Unexpected Error");
};
