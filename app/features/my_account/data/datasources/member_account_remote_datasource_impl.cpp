#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"

#include "core/apis/member_account.h"
#include "core/network/remote_call.h"

namespace {

// The POSTs of this account area: the reply is still decoded, so a body that is not JSON fails
// even with a 200.
QCoro::Task<bool> post(QUrl url, QList<FormField> form = {}) {
  HttpRequest request = HttpRequest::post(std::move(url));
  if (!form.isEmpty()) request.body = std::move(form);
  CallPolicy policy =
      CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::unexpectedError());
  co_return co_await remoteCall(std::move(request), std::move(policy), [](const RemoteReply&) { return true; });
}

}  // namespace

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::addFriend(qint64 id) { return post(MemberAccount::addFriend(id)); }

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::unFriend(qint64 id) { return post(MemberAccount::unFriend(id)); }

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::blocUser(qint64 userId) {
  return post(MemberAccount::block(), {FormField{QStringLiteral("user_id"), QString::number(userId)}});
}

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::unBlocUser(qint64 userId) {
  return post(MemberAccount::unblock(), {FormField{QStringLiteral("user_id"), QString::number(userId)}});
}
