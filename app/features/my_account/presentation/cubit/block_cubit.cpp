#include "features/my_account/presentation/cubit/block_cubit.h"

#include <QPointer>
#include <utility>

BlockCubit::BlockCubit(std::shared_ptr<UnBlockUser> unBlockUser, std::shared_ptr<BlockUser> blockUser)
    : Cubit(BlockInitial{}), unBlockUser_(std::move(unBlockUser)), blockUser_(std::move(blockUser)) {}

QCoro::Task<> BlockCubit::blockUser(BlockUserParams params) {
  QPointer<BlockCubit> self(this);
  publish(BlockUserActionLoading{0});
  std::shared_ptr<BlockUser> block = blockUser_;
  Result<bool> result = co_await block->call(BlockUserParams{params.userId});
  if (!self) co_return;
  if (result)
    publish(BlockUserActionLoaded{QStringLiteral("User Blocked")});
  else
    publish(BlockUserActionLoadedError{result.error().message});
}

QCoro::Task<> BlockCubit::unblockedUser(UnBlockUserParams params) {
  QPointer<BlockCubit> self(this);
  publish(BlockUserActionLoading{params.userId});
  std::shared_ptr<UnBlockUser> unblock = unBlockUser_;
  Result<bool> result = co_await unblock->call(UnBlockUserParams{params.userId});
  if (!self) co_return;
  if (result)
    publish(BlockUserActionLoaded{QStringLiteral("User unblocked")});
  else
    publish(BlockUserActionLoadedError{result.error().message});
}
