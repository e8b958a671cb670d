/*
 * Fetches the brochure, course pages and syllabuses, each with one GET through remoteCall under a
 * shared policy. The methods only build the address and name a parser, which turns the reply's
 * "data" into a Brochure or a page's HTML.
 */
#include "features/study/data/datasources/brochure_syllabus_remote_data_source_impl.h"

#include <utility>

#include "core/apis/class_room_apis.h"
#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "core/utils/enum_traits.h"
#include "features/study/data/models/brochure_model.h"

namespace {

// Public, envelope-tested; anything else that goes wrong reads as one plain sentence.
CallPolicy brochurePolicy() {
  // A new policy is made for each call, so the settings below stay with that call.
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::anUnexpectedErrorOccurred(false));
  return policy;
}

Brochure brochureIn(const RemoteReply& reply) { return BrochureModel::fromJson(reply.data()); }

// "data" must be an object holding the page under "html".
QString htmlIn(const RemoteReply& reply) { return json::required<QString>(reply.data(), "html"); }

}  // namespace

QCoro::Task<Brochure> BrochureSyllabusRemoteDataSourceImpl::getBrochure() {
  return remoteCall(HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/brochure"))), brochurePolicy(),
                    &brochureIn);
}

QCoro::Task<QString> BrochureSyllabusRemoteDataSourceImpl::getBrochureDetail(QString categorySlug, qint64 facultyId,
                                                                             qint64 courseId) {
  // This is no coroutine: the address is built from the slug before the task is returned, so the
  // task does not depend on the parameters.
  return remoteCall(HttpRequest::get(ClassRoomApis::getBrochureDetails(categorySlug, facultyId, courseId)),
                    brochurePolicy(), &htmlIn);
}

QCoro::Task<QString> BrochureSyllabusRemoteDataSourceImpl::getSyllabusDetail(ExamType examType, qint64 subjectId) {
  // The subject id goes to the address builder, while the examination is added as the query item
  // "exam_type", spelled by enumName.
  const QUrl url =
      withQuery(ClassRoomApis::getSyllabusDetails(subjectId), {{QStringLiteral("exam_type"), enumName(examType)}});
  return remoteCall(HttpRequest::get(url), brochurePolicy(), &htmlIn);
}
