#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/common/model/user_model.h"

// The session store: the signed-in member's token and user record and the onboarding flag,
// kept across restarts. Holds nothing itself; every instance sees the same stored values.
class AuthUserDataLocalSource {
 public:
  static inline const QString kToken = QStringLiteral("TOKEN");
  static inline const QString kUserData = QStringLiteral("USER_DATA");
  static inline const QString kOnboard = QStringLiteral("ONBOARD");

  virtual ~AuthUserDataLocalSource() = default;

  // None when nobody has signed in or up.
  virtual QCoro::Task<std::optional<QString>> getToken() = 0;
  virtual QCoro::Task<> setToken(QString token) = 0;
  // None when no user is stored; a stored text that is not a user record fails.
  virtual QCoro::Task<std::optional<UserModel>> getUser() = 0;
  // Stores the user and, when given, the token; the token is kept before the user.
  virtual QCoro::Task<> storeUserData(UserModel user, std::optional<QString> token) = 0;
  // Forgets the token and the user; the onboarding flag stays.
  virtual QCoro::Task<> clearData() = 0;
  // Stamps the stored user's "email_verified_at" with the local time; nothing when none is stored.
  virtual QCoro::Task<> verifyUser() = 0;
  // Replaces the stored user's "email"; nothing when none is stored.
  virtual QCoro::Task<> updateEmail(QString email) = 0;
  virtual QCoro::Task<std::optional<bool>> getOnboard() = 0;
  // The onboarding flag is only ever set, never cleared.
  virtual QCoro::Task<> setOnboard() = 0;
};
