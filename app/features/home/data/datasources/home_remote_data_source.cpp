/*
 * Asks the service for the home feed on behalf of whoever is stored on this computer. The stored
 * user is read first, since the id goes into the query; the reply's data is then parsed into a
 * HomeFeed by the parser handed to remoteCall.
 */
#include "features/home/data/datasources/home_remote_data_source.h"

#include <utility>

#include "core/apis/service_address.h"
#include "core/error/server_exception.h"
#include "core/network/remote_call.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/home/data/models/home_feed_modal.h"

HomeRemoteDataSourceImpl::HomeRemoteDataSourceImpl(std::shared_ptr<AuthUserDataLocalSource> session)
    : session_(std::move(session)) {}

QCoro::Task<HomeFeed> HomeRemoteDataSourceImpl::getHomeFeeds() {
  // Stays empty for a guest or without a session source; the request then goes out with no keyword
  // at all.
  std::optional<qint64> member;
  bool sessionRead = true;
  try {
    if (session_) {
      if (const std::optional<UserModel> user = co_await session_->getUser()) member = user->userId;
    }
  } catch (const std::exception&) {
    sessionRead = false;
  }
  // A failed read ends the call before any request: falling back to the guest's feed would hide
  // the failure.
  if (!sessionRead) throw ServerException(CatchAll::oops().text, 400);
  QList<std::pair<QString, QString>> query;
  if (member) query.append({QStringLiteral("keyword"), QString::number(*member)});
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/desktop-home-feeds"), query));
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope(0).failWith(CatchAll::oops());
  auto parse = [](const RemoteReply& reply) { return HomeFeedModal::fromJson(reply.data()); };
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}
