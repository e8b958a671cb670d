/*
 * Builds the addresses for member relations: following and unfollowing name the member in the
 * path, while blocking and unblocking carry no id.
 */
#include "core/apis/member_account.h"

#include "core/apis/service_address.h"

QUrl MemberAccount::addFriend(qint64 id) { return ServiceAddress::api("/members/add-friend/" + QString::number(id)); }

QUrl MemberAccount::unFriend(qint64 id) { return ServiceAddress::api("/members/unfriend/" + QString::number(id)); }

QUrl MemberAccount::block() { return ServiceAddress::api("/members/v2/block"); }

QUrl MemberAccount::unblock() { return ServiceAddress::api("/members/v2/unblock"); }
