#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The code to check.
struct VerifyOtpParams {
  QString code;   // as typed
  QString token;  // the verification step's token

  bool operator==(const VerifyOtpParams&) const = default;
};

// Checks an e-mail code; the value is the token of the next step.
class VerifyOtp : public UseCase<QString, VerifyOtpParams> {
 public:
  explicit VerifyOtp(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(VerifyOtpParams params) override {
    return repository_->verifyOtp(std::move(params.code), std::move(params.token));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
