#pragma once

#include <QCoroTask>
#include <QtGlobal>

// The service side of the member's own account: each operation raises only ServerException.
class MemberAccountRemoteDatasource {
 public:
  virtual ~MemberAccountRemoteDatasource() = default;

  // Follows the member; true once the service answered 200.
  virtual QCoro::Task<bool> addFriend(qint64 id) = 0;
  // Unfollows the member; true once the service answered 200.
  virtual QCoro::Task<bool> unFriend(qint64 id) = 0;
  // Blocks the member; true once the service answered 200.
  virtual QCoro::Task<bool> blocUser(qint64 userId) = 0;
  // Unblocks the member; true once the service answered 200.
  virtual QCoro::Task<bool> unBlocUser(qint64 userId) = 0;
};
