#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "core/state/cubit.h"
#include "features/my_account/domain/usecases/account_lists.h"
#include "features/my_account/domain/usecases/block_user.h"
#include "features/my_account/domain/usecases/un_block_user.h"

// The states of BlockCubit, compared by value.
struct BlockInitial {
  bool operator==(const BlockInitial&) const = default;
};
// The blocked list is being read.
struct BlockUserLoading {
  bool operator==(const BlockUserLoading&) const = default;
};
struct BlockUserLoaded {
  QList<BlockedUser> users;
  bool operator==(const BlockUserLoaded&) const = default;
};
struct BlockUserError {
  QString message;
  bool operator==(const BlockUserError&) const = default;
};
// A block or unblock is running: for an unblock the member's id, for a block 0.
struct BlockUserActionLoading {
  qint64 userId = 0;
  bool operator==(const BlockUserActionLoading&) const = default;
};
struct BlockUserActionLoaded {
  QString message;
  bool operator==(const BlockUserActionLoaded&) const = default;
};
struct BlockUserActionLoadedError {
  QString message;
  bool operator==(const BlockUserActionLoadedError&) const = default;
};

using BlockState = std::variant<BlockInitial, BlockUserLoading, BlockUserLoaded, BlockUserError, BlockUserActionLoading,
                                BlockUserActionLoaded, BlockUserActionLoadedError>;

// The member's blocked list, and blocking and unblocking members, for the blocked-users page, the
// block-and-report sheet and the chat screen. One holder for the whole run, so every open sheet
// shows the progress of whatever block is running. A block or unblock does not reload the list.
class BlockCubit : public Cubit<BlockState> {
 public:
  BlockCubit(std::shared_ptr<GetBlockedUsers> getBlockedUsers, std::shared_ptr<UnBlockUser> unBlockUser,
             std::shared_ptr<BlockUser> blockUser);

  // Each ends once its outcome has been published; none raises.
  QCoro::Task<> getBlockedUser();
  QCoro::Task<> blockUser(BlockUserParams params);
  QCoro::Task<> unblockedUser(UnBlockUserParams params);
  // Back to the first state for sign-out; replies to earlier requests are dropped.
  void reset();

 private:
  std::shared_ptr<GetBlockedUsers> getBlockedUsers_;
  std::shared_ptr<UnBlockUser> unBlockUser_;
  std::shared_ptr<BlockUser> blockUser_;
  quint64 epoch_ = 0;
};
