#include "features/study/data/datasources/past_question_remote_datasource_impl.h"

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"

namespace {

VideoFilter filterIn(const RemoteReply& reply) {
  const Json& data = reply.data();
  if (!data.is_object()) throw JsonError("expected the filter object");
  VideoFilter filter;
  // Each list keeps the reply's key order (ordered JSON).
  filter.subjects = parseFilterDrop(data.at("subjects"));
  filter.examYears = parseFilterDrop(data.at("exam_years"));
  filter.examTypes = parseFilterDrop(data.at("exam_types"));
  return filter;
}

}  // namespace

QCoro::Task<VideoFilter> PastQuestionRemoteDatasourceImpl::getFilters() {
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::anUnexpectedErrorOccurred(false));
  return remoteCall(HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/video_filter"))), std::move(policy),
                    &filterIn);
}
