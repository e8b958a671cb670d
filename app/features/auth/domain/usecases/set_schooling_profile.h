/*
 * Forwards the department and two numeric ids to the repository as one request, with no check on
 * their values.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/auth/domain/repositories/auth_repository.h"

// The member's department, institution and schooling status.
struct SetSchoolingProfileParams {
  QString dept;
  qint64 institutionId = 0;
  qint64 schoolingStatusId = 0;

  bool operator==(const SetSchoolingProfileParams&) const = default;
};

// Saves the member's schooling.
class SetSchoolingProfile : public UseCase<User, SetSchoolingProfileParams> {
 public:
  explicit SetSchoolingProfile(std::shared_ptr<AuthRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<User>> call(SetSchoolingProfileParams params) override {
    // Both ids are qint64, so swapping them would still compile: institution 12 with status 3 must
    // arrive as 12, then 3.
    return repository_->setSchoolingProfile(std::move(params.dept), params.institutionId, params.schoolingStatusId);
  }

 private:
  std::shared_ptr<AuthRepository> repository_;
};
