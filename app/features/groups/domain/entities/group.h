#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/common/dropdown/dropdown.h"
#include "core/common/entities/user.h"

// A community group as the service describes it.
struct Group {
  qint64 id = 0;
  QString title;
  // The group's address in URLs and routes.
  QString slug;
  QString description;
  // A file name under "/storage/groups/"; empty when the group has no picture.
  QString image;
  qint64 membersCount = 0;
  // "open" or "closed".
  QString groupType;
  // Whether the signed-in member belongs to the group.
  bool isMember = false;
  // Unix seconds; 0 when the service sent none.
  qint64 createdAt = 0;
  std::optional<Institution> institution;
  // The group's admin.
  std::optional<User> user;
  // The archive point of the group's conversation; none when it has none.
  std::optional<qint64> achievedCommentsAt;
  QString reviewStatus;

  bool operator==(const Group&) const = default;
};

// One member of a group.
struct GroupMember {
  // The membership row.
  qint64 id = 0;
  // 0 and empty texts when the service sent no member.
  qint64 userId = 0;
  QString lastName;
  QString displayName;
  // A file name in the service's member storage; empty when there is none.
  QString image;

  bool operator==(const GroupMember&) const = default;
};

// One picture of a group's gallery: a file name under "/storage/comments/".
struct GroupImage {
  QString filename;

  bool operator==(const GroupImage&) const = default;
};

// One page of members; no next link on the last page.
struct GroupMemberData {
  std::optional<QString> nextPageUrl;
  QList<GroupMember> data;

  bool operator==(const GroupMemberData&) const = default;
};

// One page of gallery pictures; no next link on the last page.
struct GroupImageData {
  std::optional<QString> nextPageUrl;
  QList<GroupImage> data;

  bool operator==(const GroupImageData&) const = default;
};

// Everything the details of one group bring.
struct GroupData {
  bool isGroupAdmin = false;
  bool hasApplied = false;
  bool strictMode = false;
  GroupImageData commentImages;
  GroupMemberData members;
  Group group;

  bool operator==(const GroupData&) const = default;
};

// One page of the group directory with the service's featured list.
struct GroupFeatured {
  QList<Group> groups;
  QList<Group> featuredGroups;

  bool operator==(const GroupFeatured&) const = default;
};
