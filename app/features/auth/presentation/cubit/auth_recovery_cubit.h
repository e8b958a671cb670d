#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <variant>

#include "core/state/cubit.h"
#include "features/auth/domain/usecases/resend_code.h"
#include "features/auth/domain/usecases/update_email.h"

// The states of AuthRecoveryCubit; every one published reaches the listeners, operator== only
// compares contents. The two loading states let a page spin the right button.
struct AuthRecoveryInitial {
  bool operator==(const AuthRecoveryInitial&) const = default;
};
// An address change is running.
struct AuthRecoveryLoading {
  bool operator==(const AuthRecoveryLoading&) const = default;
};
// A code resend is running.
struct AuthRecoveryCodeLoading {
  bool operator==(const AuthRecoveryCodeLoading&) const = default;
};
// The new verification token.
struct AuthRecoveryLoaded {
  QString token;
  bool operator==(const AuthRecoveryLoaded&) const = default;
};
struct AuthRecoveryFailure {
  QString message;
  bool operator==(const AuthRecoveryFailure&) const = default;
};

using AuthRecoveryState = std::variant<AuthRecoveryInitial, AuthRecoveryLoading, AuthRecoveryCodeLoading,
                                       AuthRecoveryLoaded, AuthRecoveryFailure>;

// Resends the e-mail code and changes the e-mail address during the code check.
class AuthRecoveryCubit : public Cubit<AuthRecoveryState> {
 public:
  AuthRecoveryCubit(std::shared_ptr<UpdateEmail> updateEmail, std::shared_ptr<ResendCode> resendCode);

  // AuthRecoveryCodeLoading, then the new token or the failure.
  QCoro::Task<> resendCode();
  // AuthRecoveryLoading, then the new token or the failure.
  QCoro::Task<> updateEmail(UpdateEmailParams params);

 private:
  QCoro::Task<> finish(QCoro::Task<Result<QString>> call);

  std::shared_ptr<UpdateEmail> updateEmail_;
  std::shared_ptr<ResendCode> resendCode_;
};
