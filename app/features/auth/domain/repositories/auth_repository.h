/*
 * Separates the use cases from the data layer: they hold this interface through a shared pointer
 * and forward their parameters to it. An answer arrives as a Result, holding either the value or
 * the failure, so callers test it instead of catching exceptions. Arguments are taken by value,
 * which lets a coroutine implementation own them across its waits.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>

#include "core/common/entities/user.h"
#include "core/error/failure.h"
#include "features/auth/domain/usecases/set_personal_profile_params.h"

// The authentication operations as results; a success keeps the stored session up to date.
class AuthRepository {
 public:
  virtual ~AuthRepository() = default;

  virtual QCoro::Task<Result<User>> loginUpWithUsernamePassword(QString username, QString password) = 0;
  // The address comes before the names; with four QString arguments the compiler cannot catch a
  // wrong order.
  virtual QCoro::Task<Result<User>> signUpWithEmail(QString email, QString firstName, QString lastName,
                                                    QString password) = 0;
  virtual QCoro::Task<Result<User>> setUsername(QString username) = 0;
  virtual QCoro::Task<Result<User>> setPersonalProfile(SetPersonalProfileParams params) = 0;
  virtual QCoro::Task<Result<User>> setContactProfile(QString phone, QString phoneExt) = 0;
  virtual QCoro::Task<Result<User>> setSchoolingProfile(QString dept, qint64 institutionId,
                                                        qint64 schoolingStatusId) = 0;
  virtual QCoro::Task<Result<User>> setProfileImage(QString imagePath) = 0;
  virtual QCoro::Task<Result<QString>> verifyOtp(QString code, QString token) = 0;
  virtual QCoro::Task<Result<QString>> resendCode() = 0;
  virtual QCoro::Task<Result<QString>> updateEmail(QString email) = 0;
  virtual QCoro::Task<Result<bool>> updatePassword(QString oldPassword, QString password,
                                                   QString passwordConfirmation) = 0;
  virtual QCoro::Task<Result<QString>> resetPasswordRequest(QString email) = 0;
  virtual QCoro::Task<Result<bool>> resetPassword(QString password, QString passwordConfirmation, QString token) = 0;
};
