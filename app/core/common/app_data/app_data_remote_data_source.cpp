#include "core/common/app_data/app_data_remote_data_source.h"

#include <utility>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"

QCoro::Task<QList<AppDataModel>> AppDataRemoteDataSourceImpl::getData() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api(
      QStringLiteral("/app/app_data"), {{QStringLiteral("device_type"), QStringLiteral("mobile")}}));
  CallPolicy policy = CallPolicy::publicCall();
  // This operation has no offline text of its own: a dead network is "something went wrong".
  policy.envelope().failWith(CatchAll::oops()).socketFailuresAs(std::nullopt);
  return remoteCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    QList<AppDataModel> entries;
    const Json& data = reply.data();
    if (!data.is_array()) throw JsonError("app data: expected a list, found " + std::string(json::typeName(data)));
    for (const Json& entry : data) entries.push_back(AppDataModel::fromJson(entry));
    return entries;
  });
}

QCoro::Task<Profile> AppDataRemoteDataSourceImpl::getProfile(qint64 id, std::optional<qint64> userId) {
  QList<std::pair<QString, QString>> query{{QStringLiteral("user_id"), QString::number(id)}};
  if (userId) query.push_back({QStringLiteral("auth_id"), QString::number(*userId)});
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/members/v2/profile"), query));
  // With the member's token: the reply tells whether the viewer named by auth_id follows the
  // member, which only that viewer may ask.
  CallPolicy policy = CallPolicy::member();
  // Like getData, no offline text of its own: a dead network is "Unexpected Error" too.
  policy.envelope().failWith(CatchAll::unexpectedError()).socketFailuresAs(std::nullopt);
  return remoteCall(std::move(request), std::move(policy),
                    [](const RemoteReply& reply) { return Profile::fromJson(reply.data()); });
}
