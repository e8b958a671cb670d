#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

// Addresses of the groups area under "/api/groups".
struct GroupApis {
  static QUrl getGroups(const QList<std::pair<QString, QString>>& query);
  // One group's details, the slug kept as one path segment.
  static QUrl getGroup(const QString& slug);
  // The join (and any later member action) of one group.
  static QUrl groupAction(const QString& slug);
  static QUrl createGroup();
};
