/*
 * Declares the network side of authentication, where a call ends in a parsed model, a text or a
 * flag. The return types leave no room for a failure, so one surfaces as an exception when the
 * task is awaited; the repository wraps these tasks to turn that into a result.
 */
#pragma once

#include "features/auth/data/datasources/auth_remote_data_source.h"

// The calls over the shared remote-call helper; member calls take the session's token through
// its token hook at the moment they start. Holds nothing.
class AuthRemoteDataSourceImpl : public AuthRemoteDataSource {
 public:
  QCoro::Task<LoginModel> loginUpWithUsernamePassword(QString username, QString password) override;
  // The names come before the address here, while the repository takes the address first; all four
  // are QString, so a swapped order would still compile.
  QCoro::Task<UserModel> signUpWithEmail(QString firstName, QString lastName, QString email, QString password) override;
  QCoro::Task<UserModel> setUsername(QString username) override;
  QCoro::Task<UserModel> setPersonalProfile(SetPersonalProfileParams params) override;
  QCoro::Task<UserModel> setContactProfile(QString phone, QString phoneExt) override;
  QCoro::Task<UserModel> setSchoolingProfile(QString dept, qint64 institutionId, qint64 schoolingStatusId) override;
  QCoro::Task<UserModel> setProfileImage(QString imagePath) override;
  QCoro::Task<QString> verifyOtp(QString code, QString token) override;
  QCoro::Task<QString> resendCode() override;
  QCoro::Task<QString> updateEmail(QString email) override;
  QCoro::Task<bool> updatePassword(QString oldPassword, QString password, QString passwordConfirmation) override;
  QCoro::Task<QString> resetPasswordRequest(QString email) override;
  QCoro::Task<bool> resetPassword(QString password, QString passwordConfirmation, QString token) override;
};
