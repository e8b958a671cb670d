/*
 * Runs the blocked-list read and the block and unblock actions as coroutines that publish a
 * loading state, await a use case, then publish success or failure. The three share one state, so
 * an action's progress replaces a loaded list, and one epoch_, which reset raises to void requests
 * still under way.
 */
#include "features/my_account/presentation/cubit/block_cubit.h"

#include <QPointer>
#include <utility>

BlockCubit::BlockCubit(std::shared_ptr<GetBlockedUsers> getBlockedUsers, std::shared_ptr<UnBlockUser> unBlockUser,
                       std::shared_ptr<BlockUser> blockUser)
    : Cubit(BlockInitial{}),
      getBlockedUsers_(std::move(getBlockedUsers)),
      unBlockUser_(std::move(unBlockUser)),
      blockUser_(std::move(blockUser)) {}

QCoro::Task<> BlockCubit::getBlockedUser() {
  QPointer<BlockCubit> self(this);
  const quint64 epoch = epoch_;
  publish(BlockUserLoading{});
  // This local copy keeps the use case alive during the wait even if the cubit is destroyed.
  std::shared_ptr<GetBlockedUsers> read = getBlockedUsers_;
  NoParam none;
  Result<QList<BlockedUser>> result = co_await read->call(none);
  // self is tested first because epoch_ can only be read while the cubit exists; a request begun
  // at epoch 0 ends silently if reset has made it 1.
  if (!self || self->epoch_ != epoch) co_return;
  if (result)
    publish(BlockUserLoaded{std::move(*result)});
  else
    publish(BlockUserError{result.error().message});
}

void BlockCubit::reset() {
  // Raised before publishing, so a request started in answer to BlockInitial already carries the
  // new epoch and is not dropped.
  ++epoch_;
  publish(BlockInitial{});
}

QCoro::Task<> BlockCubit::blockUser(BlockUserParams params) {
  QPointer<BlockCubit> self(this);
  const quint64 epoch = epoch_;
  publish(BlockUserActionLoading{0});
  std::shared_ptr<BlockUser> block = blockUser_;
  Result<bool> result = co_await block->call(BlockUserParams{params.userId});
  if (!self || self->epoch_ != epoch) co_return;
  if (result)
    publish(BlockUserActionLoaded{QStringLiteral("User Blocked")});
  else
    publish(BlockUserActionLoadedError{result.error().message});
}

QCoro::Task<> BlockCubit::unblockedUser(UnBlockUserParams params) {
  QPointer<BlockCubit> self(this);
  const quint64 epoch = epoch_;
  publish(BlockUserActionLoading{params.userId});
  std::shared_ptr<UnBlockUser> unblock = unBlockUser_;
  Result<bool> result = co_await unblock->call(UnBlockUserParams{params.userId});
  if (!self || self->epoch_ != epoch) co_return;
  if (result)
    publish(BlockUserActionLoaded{QStringLiteral("User unblocked")});
  else
    publish(BlockUserActionLoadedError{result.error().message});
}
