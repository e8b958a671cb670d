#pragma once

#include <QCoroTask>
#include <QString>
#include <vector>

#include "features/system_user/data/models/system_user_model.h"

// The local system users over the `system_users` table. Throws ServerException with a message
// for the user; errors of the database layer pass through unchanged.
class LocalSystemUserDatasources {
 public:
  virtual ~LocalSystemUserDatasources() = default;

  // Answers the new row's id; the username is stored lower-cased and the user inactive.
  virtual QCoro::Task<qint64> createSystemUser(QString firstName, QString lastName, QString username,
                                               QString password) = 0;
  // Makes the user the only active one and answers the row as it was read before that.
  virtual QCoro::Task<SystemUserModel> loginUser(QString username, QString password) = 0;
  // Answers the row when `password` is its user's, changing nothing: no one is signed in or out.
  virtual QCoro::Task<SystemUserModel> checkPassword(qint64 id, QString password) = 0;
  // Clears every active flag and sets the given row's, in one transaction.
  virtual QCoro::Task<bool> setActiveUser(qint64 id) = 0;
  virtual QCoro::Task<SystemUserModel> updateUser(qint64 id, QString firstName, QString lastName, QString username) = 0;
  // True when a row was deleted.
  virtual QCoro::Task<bool> removeUser(qint64 id) = 0;
  // Every user in the table's order.
  virtual QCoro::Task<std::vector<SystemUserModel>> getUsers() = 0;
  // The one active user; fails when there is none or several.
  virtual QCoro::Task<SystemUserModel> getActiveUser() = 0;

  static inline const QString kUsernameTaken = QStringLiteral("User with username already exist");
  static inline const QString kInvalidCredentials = QStringLiteral("Invalid username or password");
};
