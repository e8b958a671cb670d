/*
 * Runs the authentication requests against the remote source and mirrors their success into local
 * storage. A request's task goes through passThroughTask, which yields a result; an error leaves
 * the operation before any store is touched. After a success, the operations that keep something
 * await their store updates through quietly, so the caller still gets the service's answer when a
 * write fails. Two helpers, storingUser and notStoring, carry the profile steps, while the calls
 * without a local effect hand back the wrapped task directly.
 */
#include "features/auth/data/repositories/auth_repository_impl.h"

#include <optional>
#include <utility>

#include "core/network/repository_forms.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"

// Every operation awaits its remote call through a named task and builds the arguments of each
// store update as named locals: g++ 12 mishandles temporaries built inside a co_await.

namespace {

// Waits for one store update; its failure neither stops the next one nor changes the result.
// The console line names the record only: the error's text could quote a stored value.
template <class T>
QCoro::Task<> quietly(QCoro::Task<T> update, const char* record) {
  try {
    // Awaiting here is what rethrows the update's exception, so the catch below sees it; anything
    // not derived from std::exception would still reach the caller.
    co_await std::move(update);
  } catch (const std::exception&) {
    qWarning("Authentication: %s could not be stored", record);
  }
}

}  // namespace

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote,
                                       std::shared_ptr<AuthUserDataLocalSource> session,
                                       std::shared_ptr<AppCustomizationLocalDataSource> customization)
    : remote_(std::move(remote)), session_(std::move(session)), customization_(std::move(customization)) {}

QCoro::Task<Result<User>> AuthRepositoryImpl::loginUpWithUsernamePassword(QString username, QString password) {
  // The stores are copied before the first wait, so the coroutine no longer needs the repository
  // object once it has been suspended.
  auto session = session_;
  auto customization = customization_;
  QCoro::Task<LoginModel> call = remote_->loginUpWithUsernamePassword(std::move(username), std::move(password));
  Result<LoginModel> reply = co_await passThroughTask(std::move(call));
  if (!reply) co_return std::unexpected(reply.error());
  // A reply without settings leaves the stored customisation as it was.
  if (reply->customSettings) {
    AppCustomizationModel custom = *reply->customSettings;
    QCoro::Task<AppCustomizationModel> storeCustom = customization->setCustomization(std::move(custom));
    co_await quietly(std::move(storeCustom), "the app customisation");
  }
  // Copied, not moved: the reply's user is still needed for the token below and for the return
  // value.
  UserModel user = reply->user;
  // The optional is filled even when the token text is empty, so storeUserData writes the token
  // whatever it holds.
  std::optional<QString> token = reply->user.token;
  QCoro::Task<> storeUser = session->storeUserData(std::move(user), std::move(token));
  co_await quietly(std::move(storeUser), "the session");
  co_return Result<User>(std::move(reply->user));
}

// The address comes first here but third in the remote call, so the arguments are reordered on the
// way.
QCoro::Task<Result<User>> AuthRepositoryImpl::signUpWithEmail(QString email, QString firstName, QString lastName,
                                                              QString password) {
  auto session = session_;
  QCoro::Task<UserModel> call =
      remote_->signUpWithEmail(std::move(firstName), std::move(lastName), std::move(email), std::move(password));
  Result<UserModel> reply = co_await passThroughTask(std::move(call));
  if (!reply) co_return std::unexpected(reply.error());
  QString token = reply->token;
  QCoro::Task<> storeToken = session->setToken(std::move(token));
  co_await quietly(std::move(storeToken), "the session token");
  co_return Result<User>(std::move(*reply));
}

namespace {

// The profile steps that replace the stored user with the reply's.
QCoro::Task<Result<User>> storingUser(QCoro::Task<UserModel> call, std::shared_ptr<AuthUserDataLocalSource> session) {
  Result<UserModel> reply = co_await passThroughTask(std::move(call));
  if (!reply) co_return std::unexpected(reply.error());
  UserModel user = *reply;
  // An empty optional makes storeUserData skip the token write, so the token already kept stays in
  // place while the user record is replaced.
  std::optional<QString> noToken;
  QCoro::Task<> storeUser = session->storeUserData(std::move(user), std::move(noToken));
  co_await quietly(std::move(storeUser), "the user");
  co_return Result<User>(std::move(*reply));
}

// The steps whose reply the stored record does not take.
QCoro::Task<Result<User>> notStoring(QCoro::Task<UserModel> call) {
  Result<UserModel> reply = co_await passThroughTask(std::move(call));
  if (!reply) co_return std::unexpected(reply.error());
  co_return Result<User>(std::move(*reply));
}

}  // namespace

QCoro::Task<Result<User>> AuthRepositoryImpl::setUsername(QString username) {
  // Not a coroutine itself: the helper's task is returned, and session_ is copied into the
  // helper's own parameter, so the store stays alive across the waits.
  return storingUser(remote_->setUsername(std::move(username)), session_);
}

QCoro::Task<Result<User>> AuthRepositoryImpl::setPersonalProfile(SetPersonalProfileParams params) {
  return storingUser(remote_->setPersonalProfile(std::move(params)), session_);
}

QCoro::Task<Result<User>> AuthRepositoryImpl::setContactProfile(QString phone, QString phoneExt) {
  return notStoring(remote_->setContactProfile(std::move(phone), std::move(phoneExt)));
}

QCoro::Task<Result<User>> AuthRepositoryImpl::setSchoolingProfile(QString dept, qint64 institutionId,
                                                                  qint64 schoolingStatusId) {
  return notStoring(remote_->setSchoolingProfile(std::move(dept), institutionId, schoolingStatusId));
}

QCoro::Task<Result<User>> AuthRepositoryImpl::setProfileImage(QString imagePath) {
  return notStoring(remote_->setProfileImage(std::move(imagePath)));
}

QCoro::Task<Result<QString>> AuthRepositoryImpl::verifyOtp(QString code, QString token) {
  auto session = session_;
  QCoro::Task<QString> call = remote_->verifyOtp(std::move(code), std::move(token));
  Result<QString> reply = co_await passThroughTask(std::move(call));
  // A failed call returns here, before the stamp, so the stored user is not marked as verified.
  if (!reply) co_return reply;
  QCoro::Task<> stamp = session->verifyUser();
  co_await quietly(std::move(stamp), "the verification stamp");
  co_return reply;
}

QCoro::Task<Result<QString>> AuthRepositoryImpl::resendCode() { return passThroughTask(remote_->resendCode()); }

QCoro::Task<Result<QString>> AuthRepositoryImpl::updateEmail(QString email) {
  auto session = session_;
  // Copied first because the next line moves email away, and the stored record needs the address
  // after the reply.
  QString address = email;
  QCoro::Task<QString> call = remote_->updateEmail(std::move(email));
  Result<QString> reply = co_await passThroughTask(std::move(call));
  if (!reply) co_return reply;
  // One after the other: both edit the one stored record.
  QCoro::Task<> stamp = session->verifyUser();
  co_await quietly(std::move(stamp), "the verification stamp");
  // With no stored user, both this edit and the stamp do nothing and count as done, so no warning
  // appears.
  QCoro::Task<> change = session->updateEmail(std::move(address));
  co_await quietly(std::move(change), "the new address");
  co_return reply;
}

QCoro::Task<Result<bool>> AuthRepositoryImpl::updatePassword(QString oldPassword, QString password,
                                                             QString passwordConfirmation) {
  // No store update follows: neither the token nor the user record is touched after a password
  // change.
  return passThroughTask(
      remote_->updatePassword(std::move(oldPassword), std::move(password), std::move(passwordConfirmation)));
}

QCoro::Task<Result<QString>> AuthRepositoryImpl::resetPasswordRequest(QString email) {
  return passThroughTask(remote_->resetPasswordRequest(std::move(email)));
}

QCoro::Task<Result<bool>> AuthRepositoryImpl::resetPassword(QString password, QString passwordConfirmation,
                                                            QString token) {
  return passThroughTask(
      remote_->resetPassword(std::move(password), std::move(passwordConfirmation), std::move(token)));
}
