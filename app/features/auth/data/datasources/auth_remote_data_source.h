#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>

#include "core/common/model/user_model.h"
#include "features/auth/data/models/login_model.h"
#include "features/auth/domain/usecases/set_personal_profile_params.h"

// The authentication calls to the service: sign-in and sign-up, the profile steps, the
// picture, the e-mail code and address, and the password change and recovery. Each raises
// only ServerException (status 400).
class AuthRemoteDataSource {
 public:
  virtual ~AuthRemoteDataSource() = default;

  virtual QCoro::Task<LoginModel> loginUpWithUsernamePassword(QString username, QString password) = 0;
  virtual QCoro::Task<UserModel> signUpWithEmail(QString firstName, QString lastName, QString email,
                                                 QString password) = 0;
  virtual QCoro::Task<UserModel> setUsername(QString username) = 0;
  virtual QCoro::Task<UserModel> setPersonalProfile(SetPersonalProfileParams params) = 0;
  virtual QCoro::Task<UserModel> setContactProfile(QString phone, QString phoneExt) = 0;
  virtual QCoro::Task<UserModel> setSchoolingProfile(QString dept, qint64 institutionId, qint64 schoolingStatusId) = 0;
  // `imagePath` names the picture file to upload.
  virtual QCoro::Task<UserModel> setProfileImage(QString imagePath) = 0;
  // The service's text: the token of the next step.
  virtual QCoro::Task<QString> verifyOtp(QString code, QString token) = 0;
  // A new verification token.
  virtual QCoro::Task<QString> resendCode() = 0;
  // A new verification token for the new address.
  virtual QCoro::Task<QString> updateEmail(QString email) = 0;
  virtual QCoro::Task<bool> updatePassword(QString oldPassword, QString password, QString passwordConfirmation) = 0;
  // The service's text: the token of the code step.
  virtual QCoro::Task<QString> resetPasswordRequest(QString email) = 0;
  virtual QCoro::Task<bool> resetPassword(QString password, QString passwordConfirmation, QString token) = 0;
};
