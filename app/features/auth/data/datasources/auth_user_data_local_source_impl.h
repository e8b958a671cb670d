#pragma once

#include <memory>

#include "features/auth/data/datasources/auth_user_data_local_source.h"

class PreferenceStore;
class SecretStore;

// The session store over the preference store and, for the token, the secret store: the user
// record keeps its "token" key empty and reading the user fills the token back in, so the
// token never lands in the preference file. Null stores mean the app-wide ones, looked up at
// every call.
class AuthUserDataLocalSourceImpl : public AuthUserDataLocalSource {
 public:
  explicit AuthUserDataLocalSourceImpl(std::shared_ptr<PreferenceStore> preferences = nullptr,
                                       std::shared_ptr<SecretStore> secrets = nullptr);

  QCoro::Task<std::optional<QString>> getToken() override;
  QCoro::Task<> setToken(QString token) override;
  QCoro::Task<std::optional<UserModel>> getUser() override;
  QCoro::Task<> storeUserData(UserModel user, std::optional<QString> token) override;
  QCoro::Task<> clearData() override;
  QCoro::Task<> verifyUser() override;
  QCoro::Task<> updateEmail(QString email) override;
  QCoro::Task<std::optional<bool>> getOnboard() override;
  QCoro::Task<> setOnboard() override;

 private:
  std::shared_ptr<PreferenceStore> preferences() const;
  std::shared_ptr<SecretStore> secrets() const;

  std::shared_ptr<PreferenceStore> preferences_;
  std::shared_ptr<SecretStore> secrets_;
};
