#pragma once

#include <QCoroTask>
#include <QList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "core/utils/enums.h"
#include "features/my_account/domain/usecases/account_lists.h"

// The one state of MemberAccountCubit. `status` tells the outcome of the last operation of any
// of the four lists. Every state is published, also one equal to the last (a repeated failure).
struct MemberAccountInitial {
  Status status = Status::initial;
  QList<Group> groups;
  QList<OrderEntity> orders;
  QList<Reminder> reminders;
  QList<MemberMaterial> materials;
  bool hasReachedMax = false;

  bool operator==(const MemberAccountInitial&) const = default;
  MemberAccountInitial copyWith(Status nextStatus, std::optional<QList<Group>> nextGroups = std::nullopt,
                                std::optional<bool> nextHasReachedMax = std::nullopt,
                                std::optional<QList<MemberMaterial>> nextMaterials = std::nullopt,
                                std::optional<QList<OrderEntity>> nextOrders = std::nullopt,
                                std::optional<QList<Reminder>> nextReminders = std::nullopt) const;
};

using MemberAccountState = std::variant<MemberAccountInitial>;

// The member's groups (22 a page), orders, reminders and downloaded materials for the account
// pages. Each outcome changes only its own list of the state current when it arrives, so
// overlapping loads of different lists keep each other's rows.
class MemberAccountCubit : public Cubit<MemberAccountState> {
 public:
  MemberAccountCubit(std::shared_ptr<GetAccountGroups> getGroups, std::shared_ptr<GetAccountMaterials> getMaterials,
                     std::shared_ptr<GetAccountOrders> getOrders, std::shared_ptr<GetAccountReminders> getReminders);

  const MemberAccountInitial& current() const { return std::get<MemberAccountInitial>(state()); }
  qint64 offset() const { return offset_; }
  bool isFetching() const { return isFetching_; }

  // The first page (refresh) or the next one. A next-page call while a request runs is dropped;
  // a refresh then runs as soon as that request ends.
  QCoro::Task<> getGroups(bool refresh = false);
  QCoro::Task<> getOrders();
  QCoro::Task<> getReminders();
  QCoro::Task<> getAccountMaterials();
  // Back to the first state for sign-out; replies to earlier requests are dropped.
  void reset();

 private:
  std::shared_ptr<GetAccountGroups> getGroups_;
  std::shared_ptr<GetAccountMaterials> getMaterials_;
  std::shared_ptr<GetAccountOrders> getOrders_;
  std::shared_ptr<GetAccountReminders> getReminders_;
  qint64 offset_ = 0;
  bool isFetching_ = false;
  bool refreshWaiting_ = false;
  quint64 epoch_ = 0;
};
