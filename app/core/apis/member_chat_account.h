#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

// Addresses of private messages, the contact list and member activities under "/api/members".
struct MemberChatAccount {
  // One conversation, by the partner's member id.
  static QUrl getMessages(qint64 friendId);
  // The contact list of a member.
  static QUrl getContacts(qint64 userId);
  // A member's activities of one kind ("questions", "answers", …).
  static QUrl getActivities(qint64 userId, const QString& type);
  static QUrl getActivityState(qint64 userId);
};
