#pragma once

#include "features/my_account/data/datasources/member_account_remote_datasource.h"

// Calls the service with the member's token: only HTTP 200 succeeds, a failure takes the
// reply's "message" or the standard text of its status, anything unexpected "Unexpected Error"
// (one malformed row fails the whole list).
class MemberAccountRemoteDatasourceImpl : public MemberAccountRemoteDatasource {
 public:
  QCoro::Task<QList<Group>> getGroups(qint64 limit, qint64 offset) override;
  QCoro::Task<QList<OrderEntity>> getOrders() override;
  QCoro::Task<QList<Reminder>> getReminders() override;
  QCoro::Task<QList<MemberMaterial>> getMaterials() override;
  QCoro::Task<QList<BlockedUser>> getBlockedUsers() override;
  QCoro::Task<bool> addFriend(qint64 id) override;
  QCoro::Task<bool> unFriend(qint64 id) override;
  QCoro::Task<bool> blocUser(qint64 userId) override;
  QCoro::Task<bool> unBlocUser(qint64 userId) override;
  QCoro::Task<Connection> getConnections(qint64 followingPage, qint64 followersPage) override;
};
