/*
 * Runs the code check and the password calls, turning each into a loading state followed by a
 * success or error state. The public methods publish loading, start their use case and leave the
 * rest to the shared finish().
 */
#include "features/auth/presentation/cubit/auth_cubit.h"

#include <QPointer>

namespace {

// The success state's text: what the service answered, or nothing for a password change.
QString successText(const QString& value) { return value; }
QString successText(bool) { return QString(); }

}  // namespace

AuthCubit::AuthCubit(std::shared_ptr<VerifyOtp> verifyOtp, std::shared_ptr<UpdatePassword> updatePassword,
                     std::shared_ptr<ResetPassword> resetPassword,
                     std::shared_ptr<ResetPasswordRequest> resetPasswordRequest)
    : Cubit(AuthPasswordInitial{}, PublishRule::Every),
      verifyOtp_(std::move(verifyOtp)),
      updatePassword_(std::move(updatePassword)),
      resetPassword_(std::move(resetPassword)),
      resetPasswordRequest_(std::move(resetPasswordRequest)) {}

// Value is QString for the code check and bool for the password change; the successText overloads
// turn either into the state's text.
template <class Value>
QCoro::Task<> AuthCubit::finish(QCoro::Task<Result<Value>> call) {
  QPointer<AuthCubit> self(this);
  Result<Value> result = co_await std::move(call);
  // The cubit may be destroyed during the wait, which clears the QPointer; publishing would then
  // touch a dead object.
  if (!self) co_return;
  if (result) {
    publish(AuthPasswordSuccess{successText(*result)});
  } else {
    publish(AuthPasswordError{result.error().message});
  }
}

QCoro::Task<> AuthCubit::verifyOpt(VerifyOtpParams params) {
  // Published before the call starts, so that even an immediate answer comes after it.
  publish(AuthPasswordLoading{});
  return finish(verifyOtp_->call(std::move(params)));
}

QCoro::Task<> AuthCubit::updatePassword(UpdatePasswordParams params) {
  publish(AuthPasswordLoading{});
  return finish(updatePassword_->call(std::move(params)));
}

QCoro::Task<> AuthCubit::resetPasswordRequest(ResetPasswordRequestParams params) {
  publish(AuthPasswordLoading{});
  return finish(resetPasswordRequest_->call(std::move(params)));
}

QCoro::Task<> AuthCubit::resetPassword(ResetPasswordParams params) {
  publish(AuthPasswordLoading{});
  return finish(resetPassword_->call(std::move(params)));
}
