#pragma once

#include <memory>

#include "features/auth/domain/repositories/auth_repository.h"

class AuthRemoteDataSource;
class AuthUserDataLocalSource;
class AppCustomizationLocalDataSource;

// Turns the service calls into results and, after a success, updates the stored session and
// customisation one after the other; a failed store update is only reported on the console.
// A failed call changes nothing.
class AuthRepositoryImpl : public AuthRepository {
 public:
  AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote, std::shared_ptr<AuthUserDataLocalSource> session,
                     std::shared_ptr<AppCustomizationLocalDataSource> customization);

  // Stores the reply's customisation (when it has one), then the token, then the user.
  QCoro::Task<Result<User>> loginUpWithUsernamePassword(QString username, QString password) override;
  // Stores the new token only: the new member is not signed in yet.
  QCoro::Task<Result<User>> signUpWithEmail(QString email, QString firstName, QString lastName,
                                            QString password) override;
  // Replaces the stored user.
  QCoro::Task<Result<User>> setUsername(QString username) override;
  // Replaces the stored user.
  QCoro::Task<Result<User>> setPersonalProfile(SetPersonalProfileParams params) override;
  QCoro::Task<Result<User>> setContactProfile(QString phone, QString phoneExt) override;
  QCoro::Task<Result<User>> setSchoolingProfile(QString dept, qint64 institutionId, qint64 schoolingStatusId) override;
  QCoro::Task<Result<User>> setProfileImage(QString imagePath) override;
  // Stamps the stored user as verified.
  QCoro::Task<Result<QString>> verifyOtp(QString code, QString token) override;
  QCoro::Task<Result<QString>> resendCode() override;
  // Stamps the stored user as verified, then gives it the new address.
  QCoro::Task<Result<QString>> updateEmail(QString email) override;
  QCoro::Task<Result<bool>> updatePassword(QString oldPassword, QString password,
                                           QString passwordConfirmation) override;
  QCoro::Task<Result<QString>> resetPasswordRequest(QString email) override;
  QCoro::Task<Result<bool>> resetPassword(QString password, QString passwordConfirmation, QString token) override;

 private:
  std::shared_ptr<AuthRemoteDataSource> remote_;
  std::shared_ptr<AuthUserDataLocalSource> session_;
  std::shared_ptr<AppCustomizationLocalDataSource> customization_;
};
