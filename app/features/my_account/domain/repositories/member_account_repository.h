#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include "core/error/failure.h"

// The member's own account data as results: a failure carries the text to show.
class MemberAccountRepository {
 public:
  virtual ~MemberAccountRepository() = default;

  virtual QCoro::Task<Result<bool>> addFriend(qint64 id) = 0;
  virtual QCoro::Task<Result<bool>> unFriend(qint64 id) = 0;
  virtual QCoro::Task<Result<bool>> blocUser(qint64 userId) = 0;
  virtual QCoro::Task<Result<bool>> unBlocUser(qint64 userId) = 0;
};
