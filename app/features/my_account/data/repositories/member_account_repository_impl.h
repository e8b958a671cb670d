#pragma once

#include <memory>

#include "features/my_account/data/datasources/member_account_remote_datasource.h"
#include "features/my_account/domain/repositories/member_account_repository.h"

// Passes the data source's values on and turns its ServerException into a Failure; it does
// not ask whether the device is online first.
class MemberAccountRepositoryImpl : public MemberAccountRepository {
 public:
  explicit MemberAccountRepositoryImpl(std::shared_ptr<MemberAccountRemoteDatasource> remote);

  QCoro::Task<Result<QList<Group>>> getGroups(qint64 limit, qint64 offset) override;
  QCoro::Task<Result<QList<OrderEntity>>> getOrders() override;
  QCoro::Task<Result<QList<Reminder>>> getReminders() override;
  QCoro::Task<Result<QList<MemberMaterial>>> getMaterials() override;
  QCoro::Task<Result<QList<BlockedUser>>> getBlockedUsers() override;
  QCoro::Task<Result<Connection>> getConnections(qint64 followingPage, qint64 followersPage) override;
  QCoro::Task<Result<bool>> addFriend(qint64 id) override;
  QCoro::Task<Result<bool>> unFriend(qint64 id) override;
  QCoro::Task<Result<bool>> blocUser(qint64 userId) override;
  QCoro::Task<Result<bool>> unBlocUser(qint64 userId) override;

 private:
  std::shared_ptr<MemberAccountRemoteDatasource> remote_;
};
