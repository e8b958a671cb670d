/*
 * Forwards account calls to the remote data source through passThrough, which yields the Result
 * that the use cases receive. None of the methods is a coroutine itself: each hands passThrough a
 * lambda that starts the request and returns the resulting task directly.
 */
#include "features/my_account/data/repositories/member_account_repository_impl.h"

#include "core/network/repository_forms.h"

MemberAccountRepositoryImpl::MemberAccountRepositoryImpl(std::shared_ptr<MemberAccountRemoteDatasource> remote)
    : remote_(std::move(remote)) {}

// The calls hold the data source themselves, so they outlive a dropped repository.
QCoro::Task<Result<QList<Group>>> MemberAccountRepositoryImpl::getGroups(qint64 limit, qint64 offset) {
  // limit and offset are captured by value because this function's parameters end when it returns
  // the task, which can be before the request finishes.
  return passThrough([remote = remote_, limit, offset] { return remote->getGroups(limit, offset); });
}

QCoro::Task<Result<QList<OrderEntity>>> MemberAccountRepositoryImpl::getOrders() {
  return passThrough([remote = remote_] { return remote->getOrders(); });
}

QCoro::Task<Result<QList<Reminder>>> MemberAccountRepositoryImpl::getReminders() {
  return passThrough([remote = remote_] { return remote->getReminders(); });
}

QCoro::Task<Result<QList<MemberMaterial>>> MemberAccountRepositoryImpl::getMaterials() {
  return passThrough([remote = remote_] { return remote->getMaterials(); });
}

QCoro::Task<Result<QList<BlockedUser>>> MemberAccountRepositoryImpl::getBlockedUsers() {
  return passThrough([remote = remote_] { return remote->getBlockedUsers(); });
}

QCoro::Task<Result<Connection>> MemberAccountRepositoryImpl::getConnections(qint64 followingPage,
                                                                            qint64 followersPage) {
  // The data source takes the following page first, then the followers page; both are qint64, so a
  // swap would compile and fetch the wrong pages.
  return passThrough([remote = remote_, followingPage, followersPage] {
    return remote->getConnections(followingPage, followersPage);
  });
}

// ActionCubit tests whether the Result holds a value, not the bool inside it, so a refused action
// has to arrive as a failure.
QCoro::Task<Result<bool>> MemberAccountRepositoryImpl::addFriend(qint64 id) {
  return passThrough([remote = remote_, id] { return remote->addFriend(id); });
}

QCoro::Task<Result<bool>> MemberAccountRepositoryImpl::unFriend(qint64 id) {
  return passThrough([remote = remote_, id] { return remote->unFriend(id); });
}

QCoro::Task<Result<bool>> MemberAccountRepositoryImpl::blocUser(qint64 userId) {
  return passThrough([remote = remote_, userId] { return remote->blocUser(userId); });
}

QCoro::Task<Result<bool>> MemberAccountRepositoryImpl::unBlocUser(qint64 userId) {
  return passThrough([remote = remote_, userId] { return remote->unBlocUser(userId); });
}
