#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"

#include <QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "core/error/server_exception.h"

// The worker jobs are built in plain functions, outside the coroutines: g++ 12 mishandles
// lambdas with captures made inside a coroutine body. Each job captures a copy of the table
// description, so it never touches the Database object from the worker.

namespace {

SqlExpression byUsername(const QString& username) {
  return SqlExpression::custom(QStringLiteral("\"username\" = ?"), {SqlValue(username)});
}

SqlExpression byId(qint64 id) { return SqlExpression::custom(QStringLiteral("\"id\" = ?"), {SqlValue(id)}); }

// Clears every active flag and sets one; runs inside the caller's transaction.
void makeActive(SqlExecutor& executor, qint64 id) {
  executor.execute(SqlStatement{QStringLiteral("UPDATE \"system_users\" SET \"is_active\" = 0"), {}});
  executor.execute(
      SqlStatement{QStringLiteral("UPDATE \"system_users\" SET \"is_active\" = 1 WHERE \"id\" = ?"), {SqlValue(id)}});
}

QCoro::Task<qint64> insertUnlessTaken(const Database& database, const QString& firstName, const QString& lastName,
                                      const QString& username, const QString& hash) {
  SystemUsersTable table = database.systemUsers();
  SystemUsersCompanion record{
      .firstName = firstName, .lastName = lastName, .username = username, .password = hash, .isActive = false};
  return database.transaction([table, record, username](SqlExecutor& executor) -> qint64 {
    if (!executor.selectRows(table, byUsername(username)).empty())
      throw ServerException(LocalSystemUserDatasources::kUsernameTaken, 400);
    return executor.insert(table, record);
  });
}

QCoro::Task<SystemUser> signIn(const Database& database, const QString& username, const QString& password,
                               PasswordCost cost) {
  SystemUsersTable table = database.systemUsers();
  return database.transaction([table, username, password, cost](SqlExecutor& executor) -> SystemUser {
    std::vector<SystemUser> matches;
    for (SystemUser& row : executor.selectRows(table, byUsername(username))) {
      if (PasswordVerifier::matches(row.password, password)) matches.push_back(std::move(row));
    }
    if (matches.empty()) throw ServerException(LocalSystemUserDatasources::kInvalidCredentials, 400);
    if (matches.size() > 1) throw DatabaseException(QStringLiteral("Several system users match one sign-in"));
    SystemUser user = std::move(matches.front());
    if (!PasswordVerifier::isHashForm(user.password)) {
      // An older file kept the password as typed: keep its hash from now on.
      user.password = PasswordVerifier::hash(password, cost);
      SystemUsersCompanion record{.password = user.password};
      executor.update(table, record, byId(user.id));
    }
    makeActive(executor, user.id);
    return user;
  });
}

QCoro::Task<qint64> setActive(const Database& database, qint64 id) {
  return database.transaction([id](SqlExecutor& executor) -> qint64 {
    makeActive(executor, id);
    return id;
  });
}

QCoro::Task<SystemUser> renameUnlessTaken(const Database& database, qint64 id, const QString& firstName,
                                          const QString& lastName, const QString& username) {
  SystemUsersTable table = database.systemUsers();
  SystemUsersCompanion record{.firstName = firstName, .lastName = lastName, .username = username};
  return database.transaction([table, record, id, username](SqlExecutor& executor) -> SystemUser {
    const SqlExpression otherWithName =
        SqlExpression::custom(QStringLiteral("\"username\" = ? AND \"id\" <> ?"), {SqlValue(username), SqlValue(id)});
    if (!executor.selectRows(table, otherWithName).empty())
      throw ServerException(LocalSystemUserDatasources::kUsernameTaken, 400);
    executor.update(table, record, byId(id));
    std::vector<SystemUser> rows = executor.selectRows(table, byId(id));
    if (rows.size() != 1) throw DatabaseException(QStringLiteral("No system user with that id"));
    return std::move(rows.front());
  });
}

QCoro::Task<std::vector<SystemUser>> selectUsers(const Database& database, const std::optional<SqlExpression>& where) {
  SystemUsersTable table = database.systemUsers();
  return database.transaction(
      [table, where](SqlExecutor& executor) -> std::vector<SystemUser> { return executor.selectRows(table, where); });
}

QCoro::Task<qint64> removeRow(const Database& database, qint64 id) {
  return database.deleteWhere(database.systemUsers(), std::optional<SqlExpression>(byId(id)));
}

QFuture<QString> hashOffThread(const QString& password, PasswordCost cost) {
  return QtConcurrent::run([password, cost] { return PasswordVerifier::hash(password, cost); });
}

}  // namespace

LocalSystemUserDatasourcesImpl::LocalSystemUserDatasourcesImpl(std::shared_ptr<Database> database, PasswordCost cost)
    : database_(std::move(database)), cost_(cost) {}

QCoro::Task<qint64> LocalSystemUserDatasourcesImpl::createSystemUser(QString firstName, QString lastName,
                                                                     QString username, QString password) {
  const std::shared_ptr<Database> database = database_;
  const QString first = firstName.trimmed();
  const QString last = lastName.trimmed();
  const QString name = username.trimmed().toLower();
  const QString plain = password.trimmed();
  QFuture<QString> hashing = hashOffThread(plain, cost_);
  const QString hash = co_await hashing;
  const qint64 id = co_await insertUnlessTaken(*database, first, last, name, hash);
  co_return id;
}

QCoro::Task<SystemUserModel> LocalSystemUserDatasourcesImpl::loginUser(QString username, QString password) {
  const std::shared_ptr<Database> database = database_;
  const QString name = username.trimmed().toLower();
  const QString plain = password.trimmed();
  const SystemUser row = co_await signIn(*database, name, plain, cost_);
  co_return SystemUserModel::fromJson(row);
}

QCoro::Task<bool> LocalSystemUserDatasourcesImpl::setActiveUser(qint64 id) {
  const std::shared_ptr<Database> database = database_;
  co_await setActive(*database, id);
  co_return true;
}

QCoro::Task<SystemUserModel> LocalSystemUserDatasourcesImpl::updateUser(qint64 id, QString firstName, QString lastName,
                                                                        QString username) {
  const std::shared_ptr<Database> database = database_;
  const QString first = firstName.trimmed();
  const QString last = lastName.trimmed();
  const QString name = username.trimmed().toLower();
  const SystemUser row = co_await renameUnlessTaken(*database, id, first, last, name);
  co_return SystemUserModel::fromJson(row);
}

QCoro::Task<bool> LocalSystemUserDatasourcesImpl::removeUser(qint64 id) {
  const std::shared_ptr<Database> database = database_;
  const qint64 deleted = co_await removeRow(*database, id);
  co_return deleted > 0;
}

QCoro::Task<std::vector<SystemUserModel>> LocalSystemUserDatasourcesImpl::getUsers() {
  const std::shared_ptr<Database> database = database_;
  const std::optional<SqlExpression> everyone;
  const std::vector<SystemUser> rows = co_await selectUsers(*database, everyone);
  std::vector<SystemUserModel> users;
  users.reserve(rows.size());
  for (const SystemUser& row : rows) users.push_back(SystemUserModel::fromJson(row));
  co_return users;
}

QCoro::Task<SystemUserModel> LocalSystemUserDatasourcesImpl::getActiveUser() {
  const std::shared_ptr<Database> database = database_;
  const std::optional<SqlExpression> active = SqlExpression::custom(QStringLiteral("\"is_active\" = 1"));
  const std::vector<SystemUser> rows = co_await selectUsers(*database, active);
  if (rows.size() != 1) throw DatabaseException(QStringLiteral("Not exactly one active system user"));
  co_return SystemUserModel::fromJson(rows.front());
}
