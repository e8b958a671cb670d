#pragma once

#include <QCoroTask>
#include <QList>
#include <QtGlobal>

#include "features/events/domain/entities/event.h"
#include "features/groups/domain/entities/group.h"
#include "features/my_account/domain/entities/account_records.h"
#include "features/store/domain/entities/order_entity.h"

// The service side of the member's own account: each operation raises only ServerException.
class MemberAccountRemoteDatasource {
 public:
  virtual ~MemberAccountRemoteDatasource() = default;

  // One page of the member's groups; the service always gets a limit of 22.
  virtual QCoro::Task<QList<Group>> getGroups(qint64 limit, qint64 offset) = 0;
  // The member's orders, without the entries that carry no item.
  virtual QCoro::Task<QList<OrderEntity>> getOrders() = 0;
  virtual QCoro::Task<QList<Reminder>> getReminders() = 0;
  virtual QCoro::Task<QList<MemberMaterial>> getMaterials() = 0;
  virtual QCoro::Task<QList<BlockedUser>> getBlockedUsers() = 0;
  // Follows the member; true once the service answered 200.
  virtual QCoro::Task<bool> addFriend(qint64 id) = 0;
  // Unfollows the member; true once the service answered 200.
  virtual QCoro::Task<bool> unFriend(qint64 id) = 0;
  // Blocks the member; true once the service answered 200.
  virtual QCoro::Task<bool> blocUser(qint64 userId) = 0;
  // Unblocks the member; true once the service answered 200.
  virtual QCoro::Task<bool> unBlocUser(qint64 userId) = 0;
  // One page of each list: `followingPage` of following, `followersPage` of followers.
  virtual QCoro::Task<Connection> getConnections(qint64 followingPage, qint64 followersPage) = 0;
};
