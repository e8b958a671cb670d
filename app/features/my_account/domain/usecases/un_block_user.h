/*
 * Passes the userId of BlockCubit's unblock request to the repository's unBlocUser; the Result
 * comes back untouched, and BlockCubit publishes either a fixed text or the failure's message from
 * it.
 */
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/my_account/domain/repositories/member_account_repository.h"

// Which member to unblock.
struct UnBlockUserParams {
  qint64 userId = 0;
  bool operator==(const UnBlockUserParams&) const = default;
};

// Unblocks a member.
class UnBlockUser : public UseCase<bool, UnBlockUserParams> {
 public:
  explicit UnBlockUser(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(UnBlockUserParams params) override { return repository_->unBlocUser(params.userId); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};
