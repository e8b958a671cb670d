/*
 * Fetches the filter lists, pages of posts and single posts over HTTP GET. Each method builds its
 * request and hands it to remoteCall with the same policy and a small function that turns the
 * reply's data into an entity through the matching model.
 */
#include "features/news/data/datasources/remote_news_datasource.h"

#include <QList>
#include <QString>
#include <utility>

#include "core/apis/apis.h"
#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/news/data/models/news_model.h"

namespace {

// Builds a fresh policy for each call, so all three calls share the same envelope check and the
// same failure text.
CallPolicy newsPolicy() {
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::unexpectedErrorWithDescription());
  return policy;
}

}  // namespace

QCoro::Task<FormData> RemoteNewsDatasourceImpl::getFormData() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/blog/filter-formdata")));
  return remoteCall(std::move(request), newsPolicy(),
                    [](const RemoteReply& reply) { return FormDataModel::fromJson(reply.data()); });
}

QCoro::Task<NewsFull> RemoteNewsDatasourceImpl::getPosts(std::optional<qint64> categoryId,
                                                         std::optional<qint64> schoolId, int limit, int offset) {
  QList<std::pair<QString, QString>> query{{QStringLiteral("limit"), QString::number(limit)},
                                           {QStringLiteral("offset"), QString::number(offset)}};
  // 0 stands for "all": no key at all, as for none.
  if (schoolId && *schoolId > 0) query.push_back({QStringLiteral("school_id"), QString::number(*schoolId)});
  if (categoryId && *categoryId > 0) query.push_back({QStringLiteral("category_id"), QString::number(*categoryId)});
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/blog/v2"), query));
  return remoteCall(std::move(request), newsPolicy(),
                    [](const RemoteReply& reply) { return NewsFullModel::fromJson(reply.data()); });
}

QCoro::Task<NewsDetails> RemoteNewsDatasourceImpl::getDetails(qint64 id) {
  HttpRequest request = HttpRequest::get(Apis::getPost(id));
  // The request is moved into the call and must not be used after this line.
  return remoteCall(std::move(request), newsPolicy(),
                    [](const RemoteReply& reply) { return NewsDetailsModel::fromJson(reply.data()); });
}
