#include "features/my_account/data/repositories/member_account_repository_impl.h"

#include "core/network/repository_forms.h"

MemberAccountRepositoryImpl::MemberAccountRepositoryImpl(std::shared_ptr<MemberAccountRemoteDatasource> remote)
    : remote_(std::move(remote)) {}

// The calls hold the data source themselves, so they outlive a dropped repository.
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
