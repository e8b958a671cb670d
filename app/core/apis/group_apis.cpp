/*
 * Builds the group addresses: a slug goes through ServiceAddress::segment, while the query fields
 * of the list are handed on as the caller gave them, with none added.
 */
#include "core/apis/group_apis.h"

#include "core/apis/service_address.h"

QUrl GroupApis::getGroups(const QList<std::pair<QString, QString>>& query) {
  return ServiceAddress::api(QStringLiteral("/groups"), query);
}

QUrl GroupApis::getGroup(const QString& slug) {
  return ServiceAddress::api("/groups/" + ServiceAddress::segment(slug));
}

QUrl GroupApis::groupAction(const QString& slug) {
  return ServiceAddress::api("/groups/action/" + ServiceAddress::segment(slug));
}

QUrl GroupApis::createGroup() { return ServiceAddress::api(QStringLiteral("/groups/member/groups")); }
