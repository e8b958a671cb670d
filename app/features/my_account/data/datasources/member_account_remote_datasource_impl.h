#pragma once

#include "features/my_account/data/datasources/member_account_remote_datasource.h"

// Calls the service with the member's token: only HTTP 200 succeeds, a failure takes the
// reply's "message" or the standard text of its status, anything unexpected "Unexpected Error".
class MemberAccountRemoteDatasourceImpl : public MemberAccountRemoteDatasource {
 public:
  QCoro::Task<bool> addFriend(qint64 id) override;
  QCoro::Task<bool> unFriend(qint64 id) override;
  QCoro::Task<bool> blocUser(qint64 userId) override;
  QCoro::Task<bool> unBlocUser(qint64 userId) override;
};
