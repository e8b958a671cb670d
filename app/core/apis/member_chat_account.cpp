/*
 * Builds the addresses for messages, contacts and activities. The member id is a path segment
 * everywhere but in the contact list, which takes it as a query field.
 */
#include "core/apis/member_chat_account.h"

#include "core/apis/service_address.h"

QUrl MemberChatAccount::getMessages(qint64 friendId) {
  return ServiceAddress::api("/members/messages/" + ServiceAddress::segment(friendId));
}

QUrl MemberChatAccount::getContacts(qint64 userId) {
  return ServiceAddress::api(QStringLiteral("/members/v2/get_contact_list"), {{"user_id", QString::number(userId)}});
}

// Member 7 and type "answers" give "/members/v2/activities/7/answers".
QUrl MemberChatAccount::getActivities(qint64 userId, const QString& type) {
  return ServiceAddress::api("/members/v2/activities/" + ServiceAddress::segment(userId) + "/" +
                             ServiceAddress::segment(type));
}

QUrl MemberChatAccount::getActivityState(qint64 userId) {
  return ServiceAddress::api("/members/v2/activity-stats/" + ServiceAddress::segment(userId));
}
