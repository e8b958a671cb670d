#pragma once

#include <QUrl>
#include <QtGlobal>

// Addresses of following and unfollowing a member.
struct MemberAccount {
  static QUrl addFriend(qint64 id);
  static QUrl unFriend(qint64 id);
};
