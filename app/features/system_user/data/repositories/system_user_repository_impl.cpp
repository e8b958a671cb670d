/*
 * Runs each system-user request on the local datasource and turns its outcome into a Result. On
 * success the value is returned, with models cut down to their entity part; on an exception the
 * catch block has currentFailure choose the message, and the failure is returned after the block.
 * No exception thrown by the datasource call reaches the caller, so callers test the Result
 * instead of catching.
 */
#include "features/system_user/data/repositories/system_user_repository_impl.h"

#include <QtGlobal>
#include <exception>
#include <iterator>
#include <utility>

#include "core/data/datasources/database/database_exception.h"
#include "core/error/server_exception.h"

namespace {

// The failure for the exception being handled: the store's message, the validation message
// (which never shows a password), or the generic text.
Failure currentFailure(bool report) {
  // Rethrows the exception in flight to sort it by type, so this may be called only from inside a
  // catch block; with no active exception, the bare throw ends the program.
  try {
    throw;
  } catch (const ServerException& error) {
    return Failure{error.message};
  } catch (const InvalidDataException& error) {
    return Failure{error.message};
  } catch (const std::exception& error) {
    // The details go to the log at most; the caller gets the generic text. Only updateUser passes
    // true for report.
    if (report) qWarning("SystemUserRepository: %s", error.what());
  } catch (...) {
    if (report) qWarning("SystemUserRepository: an unknown error");
  }
  return Failure{SystemUserRepository::kUnexpectedError};
}

}  // namespace

SystemUserRepositoryImpl::SystemUserRepositoryImpl(std::shared_ptr<LocalSystemUserDatasources> datasource)
    : datasource_(std::move(datasource)) {}

QCoro::Task<Result<qint64>> SystemUserRepositoryImpl::createSystemUser(QString firstName, QString lastName,
                                                                       QString username, QString password) {
  // This copy lives in the coroutine frame and keeps the datasource alive while the call is
  // suspended, even if the repository is destroyed meanwhile. Every method here begins the same
  // way.
  auto datasource = datasource_;
  Failure failure;
  try {
    // The strings are taken by value, so they belong to this coroutine and can be moved on without
    // touching the caller's.
    const qint64 id = co_await datasource->createSystemUser(std::move(firstName), std::move(lastName),
                                                            std::move(username), std::move(password));
    co_return id;
  } catch (...) {
    failure = currentFailure(false);
  }
  co_return std::unexpected(std::move(failure));
}

QCoro::Task<Result<SystemUserEntity>> SystemUserRepositoryImpl::loginUser(QString username, QString password) {
  auto datasource = datasource_;
  Failure failure;
  try {
    SystemUserModel user = co_await datasource->loginUser(std::move(username), std::move(password));
    // Moves only the entity base out of the model. The password field is part of that base, so it
    // travels along.
    SystemUserEntity entity = std::move(user);
    co_return entity;
  } catch (...) {
    failure = currentFailure(false);
  }
  co_return std::unexpected(std::move(failure));
}

QCoro::Task<Result<SystemUserEntity>> SystemUserRepositoryImpl::checkPassword(qint64 id, QString password) {
  auto datasource = datasource_;
  Failure failure;
  try {
    SystemUserModel user = co_await datasource->checkPassword(id, std::move(password));
    SystemUserEntity entity = std::move(user);
    co_return entity;
  } catch (...) {
    // What the datasource throws here becomes an ordinary failure, so the caller learns the reason
    // only from the message.
    failure = currentFailure(false);
  }
  co_return std::unexpected(std::move(failure));
}

QCoro::Task<Result<SystemUserEntity>> SystemUserRepositoryImpl::updateUser(qint64 id, QString firstName,
                                                                           QString lastName, QString username) {
  auto datasource = datasource_;
  Failure failure;
  try {
    SystemUserModel user =
        co_await datasource->updateUser(id, std::move(firstName), std::move(lastName), std::move(username));
    SystemUserEntity entity = std::move(user);
    co_return entity;
  } catch (...) {
    // Unlike the other methods, an unexpected error here is also written to the log.
    failure = currentFailure(true);
  }
  co_return std::unexpected(std::move(failure));
}

QCoro::Task<Result<bool>> SystemUserRepositoryImpl::removeUser(qint64 id) {
  auto datasource = datasource_;
  Failure failure;
  try {
    const bool removed = co_await datasource->removeUser(id);
    // False is still a successful Result: the call worked but removed nothing. Callers must test
    // the Result first and the bool inside it second.
    co_return removed;
  } catch (...) {
    failure = currentFailure(false);
  }
  co_return std::unexpected(std::move(failure));
}

QCoro::Task<Result<std::vector<SystemUserEntity>>> SystemUserRepositoryImpl::getUsers() {
  auto datasource = datasource_;
  Failure failure;
  try {
    std::vector<SystemUserModel> users = co_await datasource->getUsers();
    // Moves each model's entity part in turn, keeping the datasource's order; an empty list gives
    // an empty successful Result.
    std::vector<SystemUserEntity> entities(std::make_move_iterator(users.begin()),
                                           std::make_move_iterator(users.end()));
    co_return entities;
  } catch (...) {
    failure = currentFailure(false);
  }
  co_return std::unexpected(std::move(failure));
}

QCoro::Task<Result<SystemUserEntity>> SystemUserRepositoryImpl::getActiveUser() {
  auto datasource = datasource_;
  Failure failure;
  try {
    SystemUserModel user = co_await datasource->getActiveUser();
    SystemUserEntity entity = std::move(user);
    // The entity comes from the datasource's answer; nothing is remembered here between calls.
    co_return entity;
  } catch (...) {
    failure = currentFailure(false);
  }
  co_return std::unexpected(std::move(failure));
}
