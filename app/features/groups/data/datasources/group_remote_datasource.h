#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/utils/enums.h"
#include "features/groups/domain/entities/group.h"

// The groups area of the service; every operation raises ServerException (status 400) on any
// failure.
class GroupRemoteDatasource {
 public:
  virtual ~GroupRemoteDatasource() = default;

  virtual QCoro::Task<GroupFeatured> getGroups(std::optional<GroupSort> filter, std::optional<qint64> school,
                                               qint64 limit, qint64 offset, std::optional<QString> keyword) = 0;
  virtual QCoro::Task<GroupData> getGroup(QString slug) = 0;
  // The details at a page link the service gave (`next_page_url` of the members or the gallery),
  // which names the further page of that list; a link off the service is refused.
  virtual QCoro::Task<GroupData> getGroupPage(QString pageUrl) = 0;
  // `image` is the path of a local picture file. Gives the service's message.
  virtual QCoro::Task<QString> createGroup(QString title, QString description, std::optional<qint64> institutionId,
                                           GroupType groupType, bool showEmail, bool showPhone,
                                           std::optional<QString> image) = 0;
  // Gives the service's message.
  virtual QCoro::Task<QString> groupAction(QString action, QString slug, std::optional<bool> shareContact) = 0;
};
