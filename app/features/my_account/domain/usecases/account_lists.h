/*
 * Wraps the account's read calls as use cases, letting a state holder depend on one object per
 * read instead of on the whole repository. A caller fills the params, awaits call and gets the
 * repository's own task, since none of the call methods is a coroutine. Instances share the
 * repository and keep no other state.
 */
#pragma once

#include <QList>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/my_account/domain/repositories/member_account_repository.h"

// Which page of the member's groups: the repository is always asked for 22.
struct GetAccountGroupsParams {
  qint64 limit = 22;
  qint64 offset = 0;
  bool operator==(const GetAccountGroupsParams&) const = default;
};

// Which page of each list: `frPage` of followers, `fiPage` of following.
struct GetConnectionParams {
  // Both pages start at 1 and travel in one request, so asking for page 2 of the followers still
  // names a page of following, as in {2, 1}.
  qint64 frPage = 1;
  qint64 fiPage = 1;
  bool operator==(const GetConnectionParams&) const = default;
};

// The account's list reads, each passing the repository's result on unchanged.
class GetAccountGroups : public UseCase<QList<Group>, GetAccountGroupsParams> {
 public:
  // The repository must not be null, as call dereferences it; the same holds for the other use
  // cases here.
  explicit GetAccountGroups(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QList<Group>>> call(GetAccountGroupsParams params) override {
    return repository_->getGroups(22, params.offset);
  }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};

class GetAccountOrders : public UseCase<QList<OrderEntity>, NoParam> {
 public:
  explicit GetAccountOrders(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QList<OrderEntity>>> call(NoParam) override { return repository_->getOrders(); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};

class GetAccountReminders : public UseCase<QList<Reminder>, NoParam> {
 public:
  explicit GetAccountReminders(std::shared_ptr<MemberAccountRepository> repository)
      : repository_(std::move(repository)) {}
  QCoro::Task<Result<QList<Reminder>>> call(NoParam) override { return repository_->getReminders(); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};

class GetAccountMaterials : public UseCase<QList<MemberMaterial>, NoParam> {
 public:
  explicit GetAccountMaterials(std::shared_ptr<MemberAccountRepository> repository)
      : repository_(std::move(repository)) {}
  QCoro::Task<Result<QList<MemberMaterial>>> call(NoParam) override { return repository_->getMaterials(); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};

// A row's id is the block record's, so it is not the userId that UnBlockUserParams carries.
class GetBlockedUsers : public UseCase<QList<BlockedUser>, NoParam> {
 public:
  explicit GetBlockedUsers(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QList<BlockedUser>>> call(NoParam) override { return repository_->getBlockedUsers(); }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};

class GetConnections : public UseCase<Connection, GetConnectionParams> {
 public:
  explicit GetConnections(std::shared_ptr<MemberAccountRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<Connection>> call(GetConnectionParams params) override {
    // The order turns round here: the params declare frPage first, the repository takes the
    // following page first. With frPage 2 and fiPage 1 the call is getConnections(1, 2).
    return repository_->getConnections(params.fiPage, params.frPage);
  }

 private:
  std::shared_ptr<MemberAccountRepository> repository_;
};
