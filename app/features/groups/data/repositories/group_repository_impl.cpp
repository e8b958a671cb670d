/*
 * Forwards each groups operation to the data source and gives its outcome as a Result where the
 * data source would throw. Every method packs its arguments and the data source into a lambda and
 * leaves the running of it to passThrough. Nothing is cached or changed on the way.
 */
#include "features/groups/data/repositories/group_repository_impl.h"

#include "core/network/repository_forms.h"

GroupRepositoryImpl::GroupRepositoryImpl(std::shared_ptr<GroupRemoteDatasource> remote) : remote_(std::move(remote)) {}

// The calls hold the data source themselves, so they outlive a dropped repository.
QCoro::Task<Result<GroupFeatured>> GroupRepositoryImpl::getGroups(std::optional<GroupSort> filter,
                                                                  std::optional<qint64> school, qint64 limit,
                                                                  qint64 offset, std::optional<QString> keyword) {
  // The method is no coroutine and returns before the task ends, so its parameters are gone by
  // then. The lambda therefore owns its values; captured references would dangle.
  return passThrough([remote = remote_, filter, school, limit, offset, keyword = std::move(keyword)] {
    return remote->getGroups(filter, school, limit, offset, keyword);
  });
}

QCoro::Task<Result<GroupData>> GroupRepositoryImpl::getGroup(QString slug) {
  return passThrough([remote = remote_, slug = std::move(slug)] { return remote->getGroup(slug); });
}

QCoro::Task<Result<GroupData>> GroupRepositoryImpl::getGroupPage(QString pageUrl) {
  return passThrough([remote = remote_, pageUrl = std::move(pageUrl)] { return remote->getGroupPage(pageUrl); });
}

QCoro::Task<Result<QString>> GroupRepositoryImpl::createGroup(QString title, QString description,
                                                              std::optional<qint64> institutionId, GroupType groupType,
                                                              bool showEmail, bool showPhone,
                                                              std::optional<QString> image) {
  // The order must match the data source's parameters by hand: title and description share a type,
  // as do showEmail and showPhone, so a swap would still compile.
  return passThrough([remote = remote_, title = std::move(title), description = std::move(description), institutionId,
                      groupType, showEmail, showPhone, image = std::move(image)] {
    return remote->createGroup(title, description, institutionId, groupType, showEmail, showPhone, image);
  });
}

QCoro::Task<Result<QString>> GroupRepositoryImpl::groupAction(QString action, QString slug,
                                                              std::optional<bool> shareContact) {
  return passThrough([remote = remote_, action = std::move(action), slug = std::move(slug), shareContact] {
    // Action comes before slug, and both are QString; exchanged, the slug would be posted as the
    // action.
    return remote->groupAction(action, slug, shareContact);
  });
}
