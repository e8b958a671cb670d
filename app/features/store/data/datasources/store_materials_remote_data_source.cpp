/*
 * Fetches two paged study-material lists over HTTP. Each method builds its query from the page,
 * keyword and filters, then hands the request to remoteCall with the same policy and its own
 * parser. Neither is a coroutine: the request is put together during the call itself, and the task
 * returned is the one from remoteCall.
 */
#include "features/store/data/datasources/store_materials_remote_data_source.h"

#include <QList>
#include <utility>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/store/data/models/material_model.h"

namespace {

CallPolicy materialsPolicy() {
  CallPolicy policy = CallPolicy::publicCall();
  policy.httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::unexpectedErrorWithDescription());
  return policy;
}

using Query = QList<std::pair<QString, QString>>;

// The comparison is on text, so only exactly "0" means no filter; an empty id is still sent, with
// an empty value.
void addFilter(Query& query, const QString& key, const QString& id) {
  if (id != QLatin1String("0")) query.push_back({key, id});
}

}  // namespace

// Page 2 with keyword "algebra", category "3", and "0" for course and school sends page=2,
// keyword=algebra and category_id=3.
QCoro::Task<MaterialData> StoreMaterialsRemoteDataSourceImpl::getMaterials(QString categoryId, QString course,
                                                                           QString school, int page, QString keyword) {
  Query query{{QStringLiteral("page"), QString::number(page)}};
  if (!keyword.isEmpty()) query.push_back({QStringLiteral("keyword"), keyword});
  addFilter(query, QStringLiteral("category_id"), categoryId);
  addFilter(query, QStringLiteral("course"), course);
  addFilter(query, QStringLiteral("school"), school);
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/materials"), query));
  return remoteCall(std::move(request), materialsPolicy(),
                    [](const RemoteReply& reply) { return MaterialDataModel::materialsFromJson(reply.data()); });
}

// Page 1 with an empty keyword and school "0" sends page=1 and an empty keyword, with no school.
QCoro::Task<MaterialData> StoreMaterialsRemoteDataSourceImpl::getPostUTME(int page, QString keyword, QString school) {
  // The keyword goes out even when empty: the booklet list expects the key.
  Query query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("keyword"), keyword}};
  addFilter(query, QStringLiteral("school"), school);
  HttpRequest request =
      HttpRequest::get(ServiceAddress::api(QStringLiteral("/materials/post-utme-past-questions"), query));
  return remoteCall(std::move(request), materialsPolicy(),
                    [](const RemoteReply& reply) { return MaterialDataModel::bookletsFromJson(reply.data()); });
}
