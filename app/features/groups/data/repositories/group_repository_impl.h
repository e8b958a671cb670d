#pragma once

#include <memory>

#include "features/groups/data/datasources/group_remote_datasource.h"
#include "features/groups/domain/repositories/group_repository.h"

// Passes every call to the service; no connectivity test first: a request that cannot reach it
// fails with "No internet connection" on its own.
class GroupRepositoryImpl : public GroupRepository {
 public:
  explicit GroupRepositoryImpl(std::shared_ptr<GroupRemoteDatasource> remote);

  QCoro::Task<Result<GroupFeatured>> getGroups(std::optional<GroupSort> filter, std::optional<qint64> school,
                                               qint64 limit, qint64 offset, std::optional<QString> keyword) override;
  QCoro::Task<Result<GroupData>> getGroup(QString slug) override;
  QCoro::Task<Result<GroupData>> getGroupPage(QString pageUrl) override;
  QCoro::Task<Result<QString>> createGroup(QString title, QString description, std::optional<qint64> institutionId,
                                           GroupType groupType, bool showEmail, bool showPhone,
                                           std::optional<QString> image) override;
  QCoro::Task<Result<QString>> groupAction(QString action, QString slug, std::optional<bool> shareContact) override;

 private:
  std::shared_ptr<GroupRemoteDatasource> remote_;
};
