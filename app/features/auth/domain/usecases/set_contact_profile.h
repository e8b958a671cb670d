/*
 * Passes a member's phone details to the repository as one comparable value; the use case keeps no
 * state beyond the shared repository.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The member's phone number.
struct SetContactProfileParams {
  QString phone;
  QString phoneExt;  // the international dialling code

  bool operator==(const SetContactProfileParams&) const = default;
};

// Saves the member's phone number.
class SetContactProfile : public UseCase<User, SetContactProfileParams> {
 public:
  explicit SetContactProfile(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<User>> call(SetContactProfileParams params) override {
    // The repository implementation returns the updated user but leaves the stored record
    // unchanged.
    return repository_->setContactProfile(std::move(params.phone), std::move(params.phoneExt));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
