#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"

#include "core/apis/member_account.h"
#include "core/network/remote_call.h"

namespace {

// The POSTs of this account area: no body; the reply is still decoded, so a body that is not
// JSON fails even with a 200.
QCoro::Task<bool> postWithoutBody(QUrl url) {
  HttpRequest request = HttpRequest::post(std::move(url));
  CallPolicy policy =
      CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::unexpectedError());
  co_return co_await remoteCall(std::move(request), std::move(policy), [](const RemoteReply&) { return true; });
}

}  // namespace

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::addFriend(qint64 id) {
  return postWithoutBody(MemberAccount::addFriend(id));
}

QCoro::Task<bool> MemberAccountRemoteDatasourceImpl::unFriend(qint64 id) {
  return postWithoutBody(MemberAccount::unFriend(id));
}
