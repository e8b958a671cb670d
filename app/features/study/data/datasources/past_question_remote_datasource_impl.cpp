#include "features/study/data/datasources/past_question_remote_datasource_impl.h"

#include <QUrlQuery>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/study/data/models/past_question_video_model.h"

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

QCoro::Task<QList<PastQuestionVideo>> PastQuestionRemoteDatasourceImpl::getVideos(int /*limit*/, int offset,
                                                                                  QString /*sort*/, qint64 subjectId,
                                                                                  QString examType,
                                                                                  std::optional<int> examYear) {
  // The page size and the order are the service's fixed ones; the choices go in as query values,
  // so a type with "&" or "#" in it cannot add a key of its own. No year is an empty value.
  QUrl url = ServiceAddress::api(QStringLiteral("/classroom/videos"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("limit"), QString::number(PQVideoParams{}.limit));
  query.addQueryItem(QStringLiteral("offset"), QString::number(offset));
  query.addQueryItem(QStringLiteral("subject_id"), QString::number(subjectId));
  // A null text would drop the "=" of an empty value, which the service reads differently.
  query.addQueryItem(QStringLiteral("exam_type"), examType.isNull() ? QStringLiteral("") : examType);
  query.addQueryItem(QStringLiteral("exam_year"), examYear ? QString::number(*examYear) : QStringLiteral(""));
  query.addQueryItem(QStringLiteral("sort"), PQVideoParams{}.sort);
  url.setQuery(query);
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::anUnexpectedErrorOccurred(false));
  return remoteCall(HttpRequest::get(std::move(url)), std::move(policy), [](const RemoteReply& reply) {
    const Json& data = reply.data();
    if (!data.is_array()) throw JsonError("expected the list of videos");
    QList<PastQuestionVideo> videos;
    for (const Json& entry : data) videos.push_back(PastQuestionVideoModel::fromJson(entry));
    return videos;
  });
}
