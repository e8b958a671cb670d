#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/my_account/domain/usecases/account_lists.h"

// The one state of ConnectionCubit, compared by value. `frPage` and `fiPage` are the last pages
// loaded of followers and following.
struct ConnectionInitial {
  FriendsData follower;
  FriendsData following;
  bool isLoading = false;
  bool isLoadingMore = false;
  bool hasMore = true;
  QString errorMessage;
  qint64 frPage = 1;
  qint64 fiPage = 1;

  bool operator==(const ConnectionInitial&) const = default;

  struct Changes {
    std::optional<QString> errorMessage;
    std::optional<qint64> fiPage;
    std::optional<FriendsData> follower;
    std::optional<FriendsData> following;
    std::optional<qint64> frPage;
    std::optional<bool> hasMore;
    std::optional<bool> isLoading;
    std::optional<bool> isLoadingMore;
  };
  ConnectionInitial copyWith(Changes changes) const;
};

using FConnectionState = std::variant<ConnectionInitial>;

// The member's followers and following, paged independently. Each outcome changes only its own
// fields of the state current when it arrives, so load-mores of the two lists keep each other.
class ConnectionCubit : public Cubit<FConnectionState> {
 public:
  explicit ConnectionCubit(std::shared_ptr<GetConnections> getConnections);

  const ConnectionInitial& current() const { return std::get<ConnectionInitial>(state()); }

  // The first page of both lists.
  QCoro::Task<> getConnections();
  // The next page of one list, appended; the page number moves on only on success.
  QCoro::Task<> loadMoreFollowers();
  QCoro::Task<> loadMoreFollowing();
  // Back to the first state for sign-out; replies to earlier requests are dropped.
  void reset();

 private:
  QCoro::Task<> loadMore(bool followers);

  std::shared_ptr<GetConnections> getConnections_;
  quint64 epoch_ = 0;
};
