#include "features/customization/data/datasources/app_customization_remote_data_source.h"

#include <utility>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"

QCoro::Task<AppCustomizationModel> AppCustomizationRemoteDataSourceImpl::getCustomization() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/members/start_up_data")));
  CallPolicy policy = CallPolicy::publicCall();
  // No offline text of its own: a dead network is "something went wrong" as well.
  policy.envelope().failWith(CatchAll::oops()).socketFailuresAs(std::nullopt);
  return remoteCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    return AppCustomizationModel::fromJson(json::required<json::Object>(reply.data(), "custom_settings"));
  });
}
