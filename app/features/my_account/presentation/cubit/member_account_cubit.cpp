/*
 * Loads the member's four lists through use cases and folds each reply into one published state.
 * Every load notes the epoch before it awaits and, once resumed, drops its reply if the cubit is
 * gone or reset() has moved the epoch on. Groups alone are paged: `offset_` and `isFetching_` keep
 * their requests one at a time, and a refresh that comes meanwhile waits its turn. The four loads
 * share one status, so a reader sees the latest outcome of whichever list reported last.
 */
#include "features/my_account/presentation/cubit/member_account_cubit.h"

#include <QPointer>

#include "core/state/start_detached.h"

namespace {
constexpr qint64 kGroupsPage = 22;
}

// The status is always replaced; any other field changes only if its optional holds a value. An
// empty list is a value: passing `QList<Group>{}` clears the groups, while std::nullopt keeps
// them.
MemberAccountInitial MemberAccountInitial::copyWith(Status nextStatus, std::optional<QList<Group>> nextGroups,
                                                    std::optional<bool> nextHasReachedMax,
                                                    std::optional<QList<MemberMaterial>> nextMaterials,
                                                    std::optional<QList<OrderEntity>> nextOrders,
                                                    std::optional<QList<Reminder>> nextReminders) const {
  MemberAccountInitial next = *this;
  next.status = nextStatus;
  if (nextGroups) next.groups = std::move(*nextGroups);
  if (nextHasReachedMax) next.hasReachedMax = *nextHasReachedMax;
  if (nextMaterials) next.materials = std::move(*nextMaterials);
  if (nextOrders) next.orders = std::move(*nextOrders);
  if (nextReminders) next.reminders = std::move(*nextReminders);
  return next;
}

MemberAccountCubit::MemberAccountCubit(std::shared_ptr<GetAccountGroups> getGroups,
                                       std::shared_ptr<GetAccountMaterials> getMaterials,
                                       std::shared_ptr<GetAccountOrders> getOrders,
                                       std::shared_ptr<GetAccountReminders> getReminders)
    : Cubit(MemberAccountInitial{}, PublishRule::Every),
      getGroups_(std::move(getGroups)),
      getMaterials_(std::move(getMaterials)),
      getOrders_(std::move(getOrders)),
      getReminders_(std::move(getReminders)) {}

QCoro::Task<> MemberAccountCubit::getGroups(bool refresh) {
  if (isFetching_) {
    // A refresh follows a deletion or a new group: it must not be lost behind a page request.
    if (refresh) refreshWaiting_ = true;
    co_return;
  }
  // Taken before the refresh below clears the groups, so that the failure branch can put the old
  // rows back.
  const MemberAccountInitial before = current();
  if (!refresh && before.hasReachedMax) co_return;
  if (refresh) {
    offset_ = 0;
    publish(before.copyWith(Status::initial, QList<Group>{}));
  }
  isFetching_ = true;
  QPointer<MemberAccountCubit> self(this);
  const quint64 epoch = epoch_;
  // This copy keeps the use case alive during the await even if the cubit is destroyed meanwhile.
  auto useCase = getGroups_;
  std::optional<Result<QList<Group>>> result;
  GetAccountGroupsParams params{kGroupsPage, offset_};
  // A throw leaves `result` empty and so counts as a failure. If it escaped, `isFetching_` would
  // stay true and block later calls.
  try {
    result = co_await useCase->call(std::move(params));
  } catch (...) {
  }
  // `self` is tested first because `epoch_` is a member. `isFetching_` is left alone on a stale
  // reply: reset() has cleared it, and a newer request may have set it again.
  if (!self || epoch_ != epoch) co_return;
  isFetching_ = false;
  if (result && *result) {
    const QList<Group>& page = **result;
    QList<Group> groups = refresh ? page : current().groups + page;
    // A short page marks the end. With 44 groups the pages hold 22, 22 and 0 rows, so the third
    // request is the one that sets the flag.
    publish(current().copyWith(Status::success, std::move(groups), page.size() < kGroupsPage));
    offset_ += kGroupsPage;
  } else {
    publish(current().copyWith(Status::failure, before.groups));
  }
  if (refreshWaiting_) {
    // Cleared before the restart, or the refresh would start itself again when it ends.
    refreshWaiting_ = false;
    startDetached(getGroups(true), this, QStringLiteral("refreshing the member's groups"));
  }
}

QCoro::Task<> MemberAccountCubit::getOrders() {
  QPointer<MemberAccountCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = getOrders_;
  NoParam none;
  Result<QList<OrderEntity>> result = co_await useCase->call(none);
  if (!self || epoch_ != epoch) co_return;
  // A failure changes the status alone; orders loaded earlier stay in the state.
  if (result)
    publish(current().copyWith(Status::success, std::nullopt, std::nullopt, std::nullopt, std::move(*result)));
  else
    publish(current().copyWith(Status::failure));
}

QCoro::Task<> MemberAccountCubit::getReminders() {
  QPointer<MemberAccountCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = getReminders_;
  NoParam none;
  Result<QList<Reminder>> result = co_await useCase->call(none);
  if (!self || epoch_ != epoch) co_return;
  if (result)
    publish(current().copyWith(Status::success, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::move(*result)));
  else
    publish(current().copyWith(Status::failure));
}

QCoro::Task<> MemberAccountCubit::getAccountMaterials() {
  publish(current().copyWith(Status::initial));
  QPointer<MemberAccountCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = getMaterials_;
  NoParam none;
  Result<QList<MemberMaterial>> result = co_await useCase->call(none);
  if (!self || epoch_ != epoch) co_return;
  if (result)
    publish(current().copyWith(Status::success, std::nullopt, std::nullopt, std::move(*result)));
  else
    publish(current().copyWith(Status::failure));
}

void MemberAccountCubit::reset() {
  // Requests still in flight hold the old number, so their replies no longer match. Clearing
  // `isFetching_` lets the next member load groups without waiting for them.
  ++epoch_;
  offset_ = 0;
  isFetching_ = false;
  refreshWaiting_ = false;
  publish(MemberAccountInitial{});
}
