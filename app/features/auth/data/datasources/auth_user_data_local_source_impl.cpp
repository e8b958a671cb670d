#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"

#include <QDateTime>
#include <QLocale>
#include <stdexcept>

#include "core/di/service_locator.h"
#include "core/storage/preference_store.h"
#include "core/storage/secret_store.h"

namespace {

// Changes one key of the stored user record in place; the other keys keep their values and
// order. Read, change and write happen without a wait, so two such edits cannot interleave.
void editStoredUser(PreferenceStore& store, const char* key, const QString& value) {
  const std::optional<QString> text = store.getString(AuthUserDataLocalSource::kUserData);
  if (!text) return;
  Json record = Json::parse(text->toStdString());
  if (!record.is_object()) throw JsonError("the stored user is not an object");
  record[key] = value.toStdString();
  store.setString(AuthUserDataLocalSource::kUserData, QString::fromStdString(record.dump()));
}

}  // namespace

AuthUserDataLocalSourceImpl::AuthUserDataLocalSourceImpl(std::shared_ptr<PreferenceStore> preferences,
                                                         std::shared_ptr<SecretStore> secrets)
    : preferences_(std::move(preferences)), secrets_(std::move(secrets)) {}

std::shared_ptr<PreferenceStore> AuthUserDataLocalSourceImpl::preferences() const {
  return preferences_ ? preferences_ : serviceLocator().get<PreferenceStore>();
}

std::shared_ptr<SecretStore> AuthUserDataLocalSourceImpl::secrets() const {
  return secrets_ ? secrets_ : serviceLocator().get<SecretStore>();
}

QCoro::Task<std::optional<QString>> AuthUserDataLocalSourceImpl::getToken() {
  auto secrets = this->secrets();
  QString key = kToken;
  co_return co_await secrets->read(std::move(key));
}

QCoro::Task<> AuthUserDataLocalSourceImpl::setToken(QString token) {
  auto secrets = this->secrets();
  QString key = kToken;
  const bool kept = co_await secrets->write(std::move(key), std::move(token));
  // The message names no token: it may reach the console.
  if (!kept) throw std::runtime_error("the credential store did not keep the session token");
}

QCoro::Task<std::optional<UserModel>> AuthUserDataLocalSourceImpl::getUser() {
  auto preferences = this->preferences();
  auto secrets = this->secrets();
  const std::optional<QString> text = preferences->getString(kUserData);
  if (!text) co_return std::nullopt;
  UserModel user = UserModel::fromJson(Json::parse(text->toStdString()));
  QString key = kToken;
  const std::optional<QString> token = co_await secrets->read(std::move(key));
  user.token = token.value_or(QString());
  co_return user;
}

QCoro::Task<> AuthUserDataLocalSourceImpl::storeUserData(UserModel user, std::optional<QString> token) {
  auto preferences = this->preferences();
  // Token first: a crash between the two writes then leaves a token without a user (signed
  // out), never a user without a token.
  if (token) {
    QString value = std::move(*token);
    co_await setToken(std::move(value));
  }
  Json record = user.toJson();
  record["token"] = "";
  preferences->setString(kUserData, QString::fromStdString(record.dump()));
}

QCoro::Task<> AuthUserDataLocalSourceImpl::clearData() {
  auto preferences = this->preferences();
  auto secrets = this->secrets();
  // The user goes first, for the same reason that it is written last.
  preferences->remove(kUserData);
  QString key = kToken;
  const bool removed = co_await secrets->remove(std::move(key));
  if (!removed) qWarning("Sign-out: the credential store still holds the session token");
}

QCoro::Task<> AuthUserDataLocalSourceImpl::verifyUser() {
  const QString now = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  editStoredUser(*preferences(), "email_verified_at", now);
  co_return;
}

QCoro::Task<> AuthUserDataLocalSourceImpl::updateEmail(QString email) {
  editStoredUser(*preferences(), "email", email);
  co_return;
}

QCoro::Task<std::optional<bool>> AuthUserDataLocalSourceImpl::getOnboard() {
  co_return preferences()->getBool(kOnboard);
}

QCoro::Task<> AuthUserDataLocalSourceImpl::setOnboard() {
  preferences()->setBool(kOnboard, true);
  co_return;
}
