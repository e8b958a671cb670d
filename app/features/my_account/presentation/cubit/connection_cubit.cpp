/*
 * Loads the first pages of followers and following, then extends one list at a time while keeping
 * the other. Each request brings both lists back, and the results are merged into one state
 * through copyWith. Requests note epoch_ before they wait, and a reply that finds it changed by
 * reset is dropped.
 */
#include "features/my_account/presentation/cubit/connection_cubit.h"

#include <QPointer>

// An unset change keeps the present value, so a caller names only what differs. changes is taken
// by value, so its text and lists can be moved out.
ConnectionInitial ConnectionInitial::copyWith(Changes changes) const {
  ConnectionInitial next = *this;
  if (changes.errorMessage) next.errorMessage = std::move(*changes.errorMessage);
  if (changes.fiPage) next.fiPage = *changes.fiPage;
  if (changes.follower) next.follower = std::move(*changes.follower);
  if (changes.following) next.following = std::move(*changes.following);
  if (changes.frPage) next.frPage = *changes.frPage;
  if (changes.hasMore) next.hasMore = *changes.hasMore;
  if (changes.isLoading) next.isLoading = *changes.isLoading;
  if (changes.isLoadingMore) next.isLoadingMore = *changes.isLoadingMore;
  return next;
}

ConnectionCubit::ConnectionCubit(std::shared_ptr<GetConnections> getConnections)
    : Cubit(ConnectionInitial{}), getConnections_(std::move(getConnections)) {}

QCoro::Task<> ConnectionCubit::getConnections() {
  publish(current().copyWith({.isLoading = true}));
  QPointer<ConnectionCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = getConnections_;
  GetConnectionParams params{1, 1};
  Result<Connection> result = co_await useCase->call(std::move(params));
  if (!self || epoch_ != epoch) co_return;
  if (result) {
    // Builds on the state as it is after the wait, so fields changed meanwhile and not named here
    // survive.
    publish(current().copyWith(
        {.fiPage = 1, .follower = result->follower, .following = result->following, .frPage = 1, .isLoading = false}));
  } else {
    publish(current().copyWith({.errorMessage = result.error().message, .isLoading = false}));
  }
}

QCoro::Task<> ConnectionCubit::loadMoreFollowers() { return loadMore(true); }

QCoro::Task<> ConnectionCubit::loadMoreFollowing() { return loadMore(false); }

QCoro::Task<> ConnectionCubit::loadMore(bool followers) {
  const ConnectionInitial before = current();
  // The page counter moves only on success: with frPage 1 a call asks for page 2, and after a
  // failure frPage is still 1, so the next call asks for page 2 again.
  const qint64 page = (followers ? before.frPage : before.fiPage) + 1;
  publish(before.copyWith({.isLoadingMore = true}));
  QPointer<ConnectionCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = getConnections_;
  // The other list is asked for at its present page, and its part of the reply is not used.
  GetConnectionParams params =
      followers ? GetConnectionParams{page, before.fiPage} : GetConnectionParams{before.frPage, page};
  Result<Connection> result = co_await useCase->call(std::move(params));
  if (!self || epoch_ != epoch) co_return;
  if (!result) {
    publish(current().copyWith({.errorMessage = result.error().message, .isLoadingMore = false}));
    co_return;
  }
  const FriendsData& earlier = followers ? before.follower : before.following;
  const FriendsData& reply = followers ? result->follower : result->following;
  // The total, current page and next link come from the new reply, while the rows are the earlier
  // ones followed by the new: 15 held and 10 received give 25.
  FriendsData extended = reply;
  extended.data = earlier.data + reply.data;
  const bool more = reply.nextPageUrl.has_value();
  if (followers)
    publish(
        current().copyWith({.follower = std::move(extended), .frPage = page, .hasMore = more, .isLoadingMore = false}));
  else
    publish(current().copyWith(
        {.fiPage = page, .following = std::move(extended), .hasMore = more, .isLoadingMore = false}));
}

void ConnectionCubit::reset() {
  ++epoch_;
  publish(ConnectionInitial{});
}
