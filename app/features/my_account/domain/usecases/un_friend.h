/*
 * Passes on the id from ActionCubit::unfollowUser to the repository's unFriend, and gives back the
 * task it returns without awaiting it here.
 */
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/my_account/domain/repositories/member_account_repository.h"

// Which member to unfollow.
struct UnFriendParams {
  qint64 id = 0;
  bool operator==(const UnFriendParams&) const = default;
};

// Unfollows a member.
class UnFriend : public UseCase<bool, UnFriendParams> {
 public:
  explicit UnFriend(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(UnFriendParams params) override { return repository_->unFriend(params.id); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};
