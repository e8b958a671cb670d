#pragma once

#include <memory>

#include "core/data/datasources/database/database.h"
#include "features/system_user/data/datasources/local_system_user_datasources.h"
#include "features/system_user/data/datasources/password_verifier.h"

// The system-user store on the local database. Names are trimmed before they are compared or
// stored; a password is hashed as typed, and a sign-in that fails as typed tries the trimmed
// password too, which an earlier version hashed. Hashing and checking run off the UI thread and
// outside any transaction, so no database job waits for them; each check-then-write runs in one
// transaction on the database worker, so two quick creates of one name cannot both pass.
class LocalSystemUserDatasourcesImpl : public LocalSystemUserDatasources {
 public:
  explicit LocalSystemUserDatasourcesImpl(std::shared_ptr<Database> database,
                                          PasswordCost cost = PasswordCost::interactive());

  QCoro::Task<qint64> createSystemUser(QString firstName, QString lastName, QString username,
                                       QString password) override;
  QCoro::Task<SystemUserModel> loginUser(QString username, QString password) override;
  QCoro::Task<SystemUserModel> checkPassword(qint64 id, QString password) override;
  QCoro::Task<bool> setActiveUser(qint64 id) override;
  QCoro::Task<SystemUserModel> updateUser(qint64 id, QString firstName, QString lastName, QString username) override;
  QCoro::Task<bool> removeUser(qint64 id) override;
  QCoro::Task<std::vector<SystemUserModel>> getUsers() override;
  QCoro::Task<SystemUserModel> getActiveUser() override;

 private:
  std::shared_ptr<Database> database_;
  PasswordCost cost_;
};
