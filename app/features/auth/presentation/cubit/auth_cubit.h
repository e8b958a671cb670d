#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <variant>

#include "core/state/cubit.h"
#include "features/auth/domain/usecases/reset_password.h"
#include "features/auth/domain/usecases/reset_password_request.h"
#include "features/auth/domain/usecases/update_password.h"
#include "features/auth/domain/usecases/verify_otp.h"

// The states of AuthCubit; every one published reaches the listeners, operator== only
// compares contents.
struct AuthPasswordInitial {
  bool operator==(const AuthPasswordInitial&) const = default;
};
struct AuthPasswordLoading {
  bool operator==(const AuthPasswordLoading&) const = default;
};
// `value`: the token of the next step, or the empty text for a password change.
struct AuthPasswordSuccess {
  QString value;
  bool operator==(const AuthPasswordSuccess&) const = default;
};
struct AuthPasswordError {
  QString message;
  bool operator==(const AuthPasswordError&) const = default;
};

using AuthPasswordState =
    std::variant<AuthPasswordInitial, AuthPasswordLoading, AuthPasswordSuccess, AuthPasswordError>;

// Runs the e-mail code check, the password change and the two steps of password recovery;
// each passes through AuthPasswordLoading and keeps its result until the next call.
class AuthCubit : public Cubit<AuthPasswordState> {
 public:
  AuthCubit(std::shared_ptr<VerifyOtp> verifyOtp, std::shared_ptr<UpdatePassword> updatePassword,
            std::shared_ptr<ResetPassword> resetPassword, std::shared_ptr<ResetPasswordRequest> resetPasswordRequest);

  // Success carries the service's token for the next step.
  QCoro::Task<> verifyOpt(VerifyOtpParams params);
  // Success carries the empty text.
  QCoro::Task<> updatePassword(UpdatePasswordParams params);
  // Success carries the service's token for the code step.
  QCoro::Task<> resetPasswordRequest(ResetPasswordRequestParams params);
  // Success carries the empty text.
  QCoro::Task<> resetPassword(ResetPasswordParams params);

 private:
  // Publishes the outcome of a call that has already started.
  template <class Value>
  QCoro::Task<> finish(QCoro::Task<Result<Value>> call);

  std::shared_ptr<VerifyOtp> verifyOtp_;
  std::shared_ptr<UpdatePassword> updatePassword_;
  std::shared_ptr<ResetPassword> resetPassword_;
  std::shared_ptr<ResetPasswordRequest> resetPasswordRequest_;
};
