#pragma once

#include <memory>

#include "features/groups/data/datasources/group_remote_datasource.h"

class AuthUserDataLocalSource;

// Calls the service with the member's token ("null" for a guest): only HTTP 200 succeeds, the
// envelope's status is never read, a failed status takes the reply's "message" or the standard
// text of its status.
class GroupRemoteDatasourceImpl : public GroupRemoteDatasource {
 public:
  explicit GroupRemoteDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session);

  QCoro::Task<GroupFeatured> getGroups(std::optional<GroupSort> filter, std::optional<qint64> school, qint64 limit,
                                       qint64 offset, std::optional<QString> keyword) override;
  QCoro::Task<GroupData> getGroup(QString slug) override;
  QCoro::Task<GroupData> getGroupPage(QString pageUrl) override;
  QCoro::Task<QString> createGroup(QString title, QString description, std::optional<qint64> institutionId,
                                   GroupType groupType, bool showEmail, bool showPhone,
                                   std::optional<QString> image) override;
  QCoro::Task<QString> groupAction(QString action, QString slug, std::optional<bool> shareContact) override;

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
};
