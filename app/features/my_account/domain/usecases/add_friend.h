/*
 * Carries a follow request from ActionCubit to the repository and returns the repository's task,
 * whose Result reaches the holder unchanged.
 */
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/my_account/domain/repositories/member_account_repository.h"

// Which member to follow.
struct AddFriendParams {
  qint64 id = 0;
  bool operator==(const AddFriendParams&) const = default;
};

// Follows a member.
class AddFriend : public UseCase<bool, AddFriendParams> {
 public:
  explicit AddFriend(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}

  // Only the id is copied out of params, so params need not outlive this call.
  QCoro::Task<Result<bool>> call(AddFriendParams params) override { return repository_->addFriend(params.id); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};
