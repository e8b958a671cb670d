/*
 * Sets the abstract boundary that the account use cases call and the data layer implements. Each
 * call hands back a task that ends in a Result, so callers co_await it and test for a value before
 * reading it.
 */
#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include <QList>
#include "core/error/failure.h"

#include "features/events/domain/entities/event.h"
#include "features/groups/domain/entities/group.h"
#include "features/my_account/domain/entities/account_records.h"
#include "features/store/domain/entities/order_entity.h"

// The member's own account data as results: a failure carries the text to show.
class MemberAccountRepository {
 public:
  virtual ~MemberAccountRepository() = default;

  virtual QCoro::Task<Result<QList<Group>>> getGroups(qint64 limit, qint64 offset) = 0;
  virtual QCoro::Task<Result<QList<OrderEntity>>> getOrders() = 0;
  virtual QCoro::Task<Result<QList<Reminder>>> getReminders() = 0;
  virtual QCoro::Task<Result<QList<MemberMaterial>>> getMaterials() = 0;
  virtual QCoro::Task<Result<QList<BlockedUser>>> getBlockedUsers() = 0;
  // The following page comes first, the reverse of GetConnectionParams, whose first field is the
  // followers page.
  virtual QCoro::Task<Result<Connection>> getConnections(qint64 followingPage, qint64 followersPage) = 0;
  virtual QCoro::Task<Result<bool>> addFriend(qint64 id) = 0;
  virtual QCoro::Task<Result<bool>> unFriend(qint64 id) = 0;
  virtual QCoro::Task<Result<bool>> blocUser(qint64 userId) = 0;
  virtual QCoro::Task<Result<bool>> unBlocUser(qint64 userId) = 0;
};
