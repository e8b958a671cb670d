/*
 * Carries out the system users' reads and writes as coroutines over the local database. Public
 * methods tidy their input, then await helpers that either run a database job or a password job on
 * a thread-pool thread. A sign-in chains three of them: rowsNamed reads the candidates,
 * checkOffThread compares passwords, and completeSignIn reads the row again before writing,
 * because it may have changed between the two transactions. Refusals meant for the user are
 * ServerException with code 400; an unexpected number of rows is mostly a DatabaseException.
 */
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"

#include <QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <utility>

#include "core/error/server_exception.h"

// The worker jobs are built in plain functions, outside the coroutines: g++ 12 mishandles
// lambdas with captures made inside a coroutine body. Each job captures a copy of the table
// description, so it never touches the Database object from the worker.

namespace {

// The name is bound as a value and not put into the SQL text. Callers pass it trimmed and
// lower-cased, the form in which this class stores names.
SqlExpression byUsername(const QString& username) {
  return SqlExpression::custom(QStringLiteral("\"username\" = ?"), {SqlValue(username)});
}

SqlExpression byId(qint64 id) { return SqlExpression::custom(QStringLiteral("\"id\" = ?"), {SqlValue(id)}); }

// Clears every active flag and sets one; runs inside the caller's transaction.
void makeActive(SqlExecutor& executor, qint64 id) {
  // The clear has to come first: the other way round it would also wipe the flag just set.
  executor.execute(SqlStatement{QStringLiteral("UPDATE \"system_users\" SET \"is_active\" = 0"), {}});
  executor.execute(
      SqlStatement{QStringLiteral("UPDATE \"system_users\" SET \"is_active\" = 1 WHERE \"id\" = ?"), {SqlValue(id)}});
}

// The parameters are references, but the job captures copies, so it does not depend on the
// caller's strings once this function has returned. The hash arrives ready-made, which keeps the
// slow work out of the transaction.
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

// The rows of a sign-in's name, read in a short transaction: the slow password checks run after
// it, off the database's worker, so the jobs queued behind a sign-in do not wait for them.
QCoro::Task<std::vector<SystemUser>> rowsNamed(const Database& database, const QString& username) {
  SystemUsersTable table = database.systemUsers();
  return database.transaction([table, username](SqlExecutor& executor) -> std::vector<SystemUser> {
    return executor.selectRows(table, byUsername(username));
  });
}

// The password as typed, else as an earlier version kept it (trimmed before hashing); none when
// neither matches the stored text.
std::optional<QString> matchingPassword(const QString& stored, const QString& typed) {
  if (PasswordVerifier::matches(stored, typed)) return typed;
  const QString trimmed = typed.trimmed();
  // Comparing the texts first spares a second slow check when there was nothing to trim. With
  // "abc" stored and " abc " typed, the first check fails, the second passes and "abc" is
  // returned, so a later hash is made from the text that matched.
  if (trimmed != typed && PasswordVerifier::matches(stored, trimmed)) return trimmed;
  return std::nullopt;
}

// What the password check hands back to loginUser. `newHash` is set only when there is exactly one
// match, so it belongs to the front row.
struct CheckedSignIn {
  std::vector<SystemUser> matches;
  // The hash that replaces an older file's plain password, when the one match holds one.
  std::optional<QString> newHash;
};

// Both strings are captured by value because the job runs on another thread and may outlast the
// caller's references.
QFuture<bool> matchesOffThread(const QString& stored, const QString& typed) {
  return QtConcurrent::run([stored, typed] { return matchingPassword(stored, typed).has_value(); });
}

QFuture<CheckedSignIn> checkOffThread(std::vector<SystemUser> rows, const QString& typed, PasswordCost cost) {
  return QtConcurrent::run([rows, typed, cost] {
    CheckedSignIn checked;
    std::optional<QString> matched;
    // The loop goes on after a match, so that loginUser can tell one matching row from several.
    for (const SystemUser& row : rows) {
      std::optional<QString> password = matchingPassword(row.password, typed);
      if (!password) continue;
      matched = std::move(password);
      checked.matches.push_back(row);
    }
    // An older file kept the password as typed: keep its hash from now on.
    if (checked.matches.size() == 1 && !PasswordVerifier::isHashForm(checked.matches.front().password))
      checked.newHash = PasswordVerifier::hash(*matched, cost);
    return checked;
  });
}

// Marks the checked row active (and stores its new hash), unless its password changed meanwhile.
QCoro::Task<SystemUser> completeSignIn(const Database& database, SystemUser user, std::optional<QString> newHash) {
  SystemUsersTable table = database.systemUsers();
  return database.transaction([table, user, newHash](SqlExecutor& executor) -> SystemUser {
    const std::vector<SystemUser> now = executor.selectRows(table, byId(user.id));
    // Comparing the stored text shows whether the password check still applies: a row that was
    // removed or given another password since then fails like a wrong password.
    if (now.size() != 1 || now.front().password != user.password)
      throw ServerException(LocalSystemUserDatasources::kInvalidCredentials, 400);
    // The answer starts from the row as first read, so its active flag is the one from before this
    // sign-in; only the password is brought up to date.
    SystemUser signedIn = user;
    if (newHash) {
      signedIn.password = *newHash;
      SystemUsersCompanion record{.password = signedIn.password};
      executor.update(table, record, byId(signedIn.id));
    }
    makeActive(executor, signedIn.id);
    return signedIn;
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
    // Leaving out the user's own row lets someone change a first name and keep the username: user
    // 3 named "anna" does not clash with herself, but user 4 asking for "anna" is refused.
    const SqlExpression otherWithName =
        SqlExpression::custom(QStringLiteral("\"username\" = ? AND \"id\" <> ?"), {SqlValue(username), SqlValue(id)});
    if (!executor.selectRows(table, otherWithName).empty())
      throw ServerException(LocalSystemUserDatasources::kUsernameTaken, 400);
    executor.update(table, record, byId(id));
    // Reading the row back in the same transaction answers what was stored, and it also reveals an
    // id without a row, for which the update changed nothing.
    std::vector<SystemUser> rows = executor.selectRows(table, byId(id));
    if (rows.size() != 1) throw DatabaseException(QStringLiteral("No system user with that id"));
    return std::move(rows.front());
  });
}

// Without a condition it selects the whole table, which is how getUsers calls it.
QCoro::Task<std::vector<SystemUser>> selectUsers(const Database& database, const std::optional<SqlExpression>& where) {
  SystemUsersTable table = database.systemUsers();
  return database.transaction(
      [table, where](SqlExecutor& executor) -> std::vector<SystemUser> { return executor.selectRows(table, where); });
}

QCoro::Task<qint64> removeRow(const Database& database, qint64 id) {
  return database.deleteWhere(database.systemUsers(), std::optional<SqlExpression>(byId(id)));
}

// The cost is passed in by value, so the job needs nothing from the datasource object while it
// runs.
QFuture<QString> hashOffThread(const QString& password, PasswordCost cost) {
  return QtConcurrent::run([password, cost] { return PasswordVerifier::hash(password, cost); });
}

}  // namespace

LocalSystemUserDatasourcesImpl::LocalSystemUserDatasourcesImpl(std::shared_ptr<Database> database, PasswordCost cost)
    : database_(std::move(database)), cost_(cost) {}

QCoro::Task<qint64> LocalSystemUserDatasourcesImpl::createSystemUser(QString firstName, QString lastName,
                                                                     QString username, QString password) {
  // This copy keeps the Database alive while the coroutine is suspended, even if the datasource
  // object goes away; the other methods do the same.
  const std::shared_ptr<Database> database = database_;
  const QString first = firstName.trimmed();
  const QString last = lastName.trimmed();
  // " Anna " becomes "anna". loginUser and updateUser tidy names in the same way, and the three
  // must stay alike or a stored name would no longer be found.
  const QString name = username.trimmed().toLower();
  // Kept as typed: a space the member typed is part of the password.
  QFuture<QString> hashing = hashOffThread(password, cost_);
  const QString hash = co_await hashing;
  const qint64 id = co_await insertUnlessTaken(*database, first, last, name, hash);
  co_return id;
}

QCoro::Task<SystemUserModel> LocalSystemUserDatasourcesImpl::loginUser(QString username, QString password) {
  const std::shared_ptr<Database> database = database_;
  const QString name = username.trimmed().toLower();
  std::vector<SystemUser> rows = co_await rowsNamed(*database, name);
  QFuture<CheckedSignIn> checking = checkOffThread(std::move(rows), password, cost_);
  CheckedSignIn checked = co_await checking;
  // An unknown name gives no rows and a wrong password gives no matches. Both end here with one
  // message, which does not tell which of the two was wrong.
  if (checked.matches.empty()) throw ServerException(LocalSystemUserDatasources::kInvalidCredentials, 400);
  // Several matching rows are refused instead of picking one, since nothing here says which user
  // is meant.
  if (checked.matches.size() > 1) throw DatabaseException(QStringLiteral("Several system users match one sign-in"));
  const SystemUser row =
      co_await completeSignIn(*database, std::move(checked.matches.front()), std::move(checked.newHash));
  co_return SystemUserModel::fromJson(row);
}

QCoro::Task<SystemUserModel> LocalSystemUserDatasourcesImpl::checkPassword(qint64 id, QString password) {
  const std::shared_ptr<Database> database = database_;
  const std::vector<SystemUser> rows = co_await selectUsers(*database, std::optional<SqlExpression>(byId(id)));
  // A user removed meanwhile has no password to give: the same answer as a wrong one.
  if (rows.size() != 1) throw ServerException(LocalSystemUserDatasources::kInvalidCredentials, 400);
  // Only a yes or no comes back, so a password still stored as plain text stays as it is here;
  // replacing it with a hash is left to loginUser.
  QFuture<bool> checking = matchesOffThread(rows.front().password, password);
  const bool matches = co_await checking;
  if (!matches) throw ServerException(LocalSystemUserDatasources::kInvalidCredentials, 400);
  co_return SystemUserModel::fromJson(rows.front());
}

QCoro::Task<bool> LocalSystemUserDatasourcesImpl::setActiveUser(qint64 id) {
  const std::shared_ptr<Database> database = database_;
  co_await setActive(*database, id);
  // A failed transaction leaves through its exception, so this method has no path that answers
  // false.
  co_return true;
}

QCoro::Task<SystemUserModel> LocalSystemUserDatasourcesImpl::updateUser(qint64 id, QString firstName, QString lastName,
                                                                        QString username) {
  const std::shared_ptr<Database> database = database_;
  const QString first = firstName.trimmed();
  const QString last = lastName.trimmed();
  const QString name = username.trimmed().toLower();
  // The password is not part of this update, so the user's sign-in goes on working with the new
  // name.
  const SystemUser row = co_await renameUnlessTaken(*database, id, first, last, name);
  co_return SystemUserModel::fromJson(row);
}

QCoro::Task<bool> LocalSystemUserDatasourcesImpl::removeUser(qint64 id) {
  const std::shared_ptr<Database> database = database_;
  const qint64 deleted = co_await removeRow(*database, id);
  // An id without a row deletes nothing and gives false, not an exception.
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
  // New users are stored inactive, so having no active row is an ordinary state until someone is
  // signed in or set active; callers have to expect this exception.
  if (rows.size() != 1) throw DatabaseException(QStringLiteral("Not exactly one active system user"));
  co_return SystemUserModel::fromJson(rows.front());
}
