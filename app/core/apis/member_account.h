#pragma once

#include <QUrl>
#include <QtGlobal>

// Addresses of following, unfollowing, blocking and unblocking a member.
struct MemberAccount {
  static QUrl addFriend(qint64 id);
  static QUrl unFriend(qint64 id);
  static QUrl block();
  static QUrl unblock();
};
