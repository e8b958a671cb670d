#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/error/failure.h"
#include "core/utils/enums.h"
#include "features/groups/domain/entities/group.h"

// The groups area as results: a failure carries the text to show.
class GroupRepository {
 public:
  virtual ~GroupRepository() = default;

  virtual QCoro::Task<Result<GroupFeatured>> getGroups(std::optional<GroupSort> filter, std::optional<qint64> school,
                                                       qint64 limit, qint64 offset, std::optional<QString> keyword) = 0;
  virtual QCoro::Task<Result<GroupData>> getGroup(QString slug) = 0;
  // The details at a page link of the members or the gallery.
  virtual QCoro::Task<Result<GroupData>> getGroupPage(QString pageUrl) = 0;
  virtual QCoro::Task<Result<QString>> createGroup(QString title, QString description,
                                                   std::optional<qint64> institutionId, GroupType groupType,
                                                   bool showEmail, bool showPhone, std::optional<QString> image) = 0;
  virtual QCoro::Task<Result<QString>> groupAction(QString action, QString slug, std::optional<bool> shareContact) = 0;
};
