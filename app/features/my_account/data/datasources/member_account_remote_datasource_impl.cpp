#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"

#include <QLoggingCategory>

#include "core/apis/member_account.h"
#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/events/data/models/event_model.h"
#include "features/groups/data/models/group_model.h"
#include "features/my_account/data/models/account_models.h"
#include "features/store/data/models/order_model.h"

// Request traces of the account area; off unless QT_LOGGING_RULES turns them on.
Q_LOGGING_CATEGORY(lcMemberAccount, "kelvora.account", QtInfoMsg)

namespace {

CallPolicy accountPolicy() {
  return CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::unexpectedError());
}

// Not a coroutine: the request, policy and parser are named values moved into the call, the
// form g++ 12 compiles soundly.
template <class Entity, class Read>
QCoro::Task<QList<Entity>> getList(QUrl url, std::vector<std::string_view> keys, Read read) {
  // The list sits under `keys` inside the reply's "data"; an entry that `read` declines is left out.
  HttpRequest request = HttpRequest::get(std::move(url));
  CallPolicy policy = accountPolicy();
  auto parse = [keys = std::move(keys), read](const RemoteReply& reply) {
    const Json* node = &reply.data();
    std::string_view last = "data";
    for (std::string_view key : keys) {
      // find() fails for a node that is no object; a missing key is caught below.
      node = json::find(*node, key);
      last = key;
      if (!node) json::fail(last, "list", nullptr);
    }
    if (!node->is_array()) json::fail(last, "list", node);
    QList<Entity> rows;
    for (const Json& row : *node) {
      if (std::optional<Entity> entity = read(row)) rows.push_back(std::move(*entity));
    }
    return rows;
  };
  return remoteCall(std::move(request), std::move(policy), std::move(parse));
}

// The POSTs of this account area: the reply is still decoded, so a body that is not JSON fails
// even with a 200.
QCoro::Task<bool> post(QUrl url, QList<FormField> form = {}) {
  HttpRequest request = HttpRequest::post(std::move(url));
  if (!form.isEmpty()) request.body = std::move(form);
  // A named policy: g++ 12 destroys twice a temporary built inside a co_await expression.
  CallPolicy policy = accountPolicy();
  co_return co_await remoteCall(std::move(request), std::move(policy), [](const RemoteReply&) { return true; });
}

}  // namespace

QCoro::Task<QList<Group>> MemberAccountRemoteDatasourceImpl::getGroups(qint64 /*limit*/, qint64 offset) {
  // The service is always asked for 22, whatever the caller passed.
  QUrl url = ServiceAddress::api(
      QStringLiteral("/groups/member/groups"),
      {{QStringLiteral("limit"), QStringLiteral("22")}, {QStringLiteral("offset"), QString::number(offset)}});
  return getList<Group>(std::move(url), {"groups"},
                        [](const Json& row) -> std::optional<Group> { return GroupModel::fromJson(row); });
}

QCoro::Task<QList<OrderEntity>> MemberAccountRemoteDatasourceImpl::getOrders() {
  QUrl url =
      ServiceAddress::api(QStringLiteral("/orders/member/orders"), {{QStringLiteral("limit"), QStringLiteral("50")}});
  qCDebug(lcMemberAccount) << "orders from" << url.toString();
  return getList<OrderEntity>(std::move(url), {"orders", "data"}, [](const Json& row) -> std::optional<OrderEntity> {
    // An order whose item is gone is left out rather than failing the list.
    const Json* item = row.is_object() ? json::find(row, "item") : nullptr;
    if (row.is_object() && (!item || item->is_null())) return std::nullopt;
    return OrderModel::fromJson(row);
  });
}

QCoro::Task<QList<Reminder>> MemberAccountRemoteDatasourceImpl::getReminders() {
  return getList<Reminder>(ServiceAddress::api(QStringLiteral("/events/member/event/reminder")), {"reminders", "data"},
                           [](const Json& row) -> std::optional<Reminder> { return ReminderModel::fromJson(row); });
}

QCoro::Task<QList<MemberMaterial>> MemberAccountRemoteDatasourceImpl::getMaterials() {
  return getList<MemberMaterial>(
      ServiceAddress::api(QStringLiteral("/materials/downloads")), {},
      [](const Json& row) -> std::optional<MemberMaterial> { return MemberMaterialModel::fromJson(row); });
}

QCoro::Task<QList<BlockedUser>> MemberAccountRemoteDatasourceImpl::getBlockedUsers() {
  return getList<BlockedUser>(
      ServiceAddress::api(QStringLiteral("/members/v2/blocked-users")), {},
      [](const Json& row) -> std::optional<BlockedUser> { return BlockedUserModel::fromJson(row); });
}

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::addFriend(qint64 id) { return post(MemberAccount::addFriend(id)); }

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::unFriend(qint64 id) { return post(MemberAccount::unFriend(id)); }

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::blocUser(qint64 userId) {
  return post(MemberAccount::block(), {FormField{QStringLiteral("user_id"), QString::number(userId)}});
}

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::unBlocUser(qint64 userId) {
  return post(MemberAccount::unblock(), {FormField{QStringLiteral("user_id"), QString::number(userId)}});
}

QCoro::Task<Connection> MemberAccountRemoteDatasourceImpl::getConnections(qint64 followingPage, qint64 followersPage) {
  QUrl url = ServiceAddress::api(QStringLiteral("/members/follower-following"),
                                 {{QStringLiteral("fr_page"), QString::number(followersPage)},
                                  {QStringLiteral("fi_page"), QString::number(followingPage)}});
  HttpRequest request = HttpRequest::get(std::move(url));
  CallPolicy policy = accountPolicy();
  auto parse = [](const RemoteReply& reply) {
    Connection connection = ConnectionModel::fromJson(reply.data());
    // Totals and pages only: the rows are other members' records.
    qCDebug(lcMemberAccount) << "followers" << connection.follower.total << "page" << connection.follower.currentPage
                             << "following" << connection.following.total << "page" << connection.following.currentPage;
    return connection;
  };
  return remoteCall(std::move(request), std::move(policy), std::move(parse));
}
