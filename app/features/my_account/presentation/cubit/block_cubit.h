#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "core/state/cubit.h"
#include "features/my_account/domain/usecases/block_user.h"
#include "features/my_account/domain/usecases/un_block_user.h"

// The states of BlockCubit, compared by value.
struct BlockInitial {
  bool operator==(const BlockInitial&) const = default;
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

using BlockState =
    std::variant<BlockInitial, BlockUserActionLoading, BlockUserActionLoaded, BlockUserActionLoadedError>;

// Blocks and unblocks members for the block-and-report sheet and the chat screen. One holder for
// the whole run, so every open sheet shows the progress of whatever block is running.
class BlockCubit : public Cubit<BlockState> {
 public:
  BlockCubit(std::shared_ptr<UnBlockUser> unBlockUser, std::shared_ptr<BlockUser> blockUser);

  // Each ends once its outcome has been published; neither raises.
  QCoro::Task<> blockUser(BlockUserParams params);
  QCoro::Task<> unblockedUser(UnBlockUserParams params);

 private:
  std::shared_ptr<UnBlockUser> unBlockUser_;
  std::shared_ptr<BlockUser> blockUser_;
};
