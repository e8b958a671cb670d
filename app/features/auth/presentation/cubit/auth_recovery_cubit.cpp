/*
 * Requests a new e-mail code or an address change and publishes the resulting token or failure.
 * Each method publishes its own loading state before starting its use case, then both share
 * finish().
 */
#include "features/auth/presentation/cubit/auth_recovery_cubit.h"

#include <QPointer>

AuthRecoveryCubit::AuthRecoveryCubit(std::shared_ptr<UpdateEmail> updateEmail, std::shared_ptr<ResendCode> resendCode)
    : Cubit(AuthRecoveryInitial{}, PublishRule::Every),
      updateEmail_(std::move(updateEmail)),
      resendCode_(std::move(resendCode)) {}

QCoro::Task<> AuthRecoveryCubit::resendCode() {
  publish(AuthRecoveryCodeLoading{});
  return finish(resendCode_->call(NoParam{}));
}

QCoro::Task<> AuthRecoveryCubit::updateEmail(UpdateEmailParams params) {
  publish(AuthRecoveryLoading{});
  return finish(updateEmail_->call(std::move(params)));
}

QCoro::Task<> AuthRecoveryCubit::finish(QCoro::Task<Result<QString>> call) {
  // Taken before the wait, so that it turns null if the cubit is destroyed meanwhile and nothing
  // is published.
  QPointer<AuthRecoveryCubit> self(this);
  Result<QString> result = co_await std::move(call);
  if (!self) co_return;
  if (result) {
    publish(AuthRecoveryLoaded{std::move(*result)});
  } else {
    publish(AuthRecoveryFailure{result.error().message});
  }
}
