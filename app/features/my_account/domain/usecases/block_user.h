/*
 * Carries a block request from BlockCubit to the repository's blocUser and returns its task as it
 * is, so a failure's message reaches the holder unchanged.
 */
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/my_account/domain/repositories/member_account_repository.h"

// Which member to block.
struct BlockUserParams {
  qint64 userId = 0;
  bool operator==(const BlockUserParams&) const = default;
};

// Blocks a member.
class BlockUser : public UseCase<bool, BlockUserParams> {
 public:
  explicit BlockUser(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(BlockUserParams params) override { return repository_->blocUser(params.userId); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};
