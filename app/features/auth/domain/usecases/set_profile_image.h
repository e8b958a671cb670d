/*
 * Hands a picture's path to the repository; the file itself is not opened here.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The picture to upload.
struct SetProfileImageParams {
  QString image;  // the picture file's path

  bool operator==(const SetProfileImageParams&) const = default;
};

// Uploads the member's picture.
class SetProfileImage : public UseCase<User, SetProfileImageParams> {
 public:
  explicit SetProfileImage(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<User>> call(SetProfileImageParams params) override {
    // The reply's user reaches the caller, while the repository implementation leaves the stored
    // record as it was.
    return repository_->setProfileImage(std::move(params.image));
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
