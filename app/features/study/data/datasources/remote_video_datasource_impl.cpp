/*
 * Fetches the lesson-video lists, the subjects of the video page and the details of one video.
 * Each call pairs a request with a policy, which settles how failures are judged and worded, and a
 * reader that turns the reply into entities. The details call first waits for the session's token,
 * so it has a failure path of its own before any request is sent.
 */
#include "features/study/data/datasources/remote_video_datasource_impl.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/apis/class_room_apis.h"
#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/study/data/models/video_model.h"

namespace {

CallPolicy listPolicy() {
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::anUnexpectedErrorOccurred(false));
  return policy;
}

CallPolicy detailsPolicy() {
  CallPolicy policy = CallPolicy::member();
  policy.httpStatus(HttpFailureText::HandleHttpError).failWith(CatchAll::anUnexpectedErrorOccurred(true));
  return policy;
}

}  // namespace

RemoteVideoDatasourceImpl::RemoteVideoDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session)
    : session_(std::move(session)) {}

QCoro::Task<QList<Video>> RemoteVideoDatasourceImpl::getVideos(int /*limit*/, int offset, QString sort, int subjectId) {
  // The address always asks for the service's page size.
  HttpRequest request = HttpRequest::get(ClassRoomApis::getVideos(offset, sort, subjectId));
  return remoteCall(std::move(request), listPolicy(), [](const RemoteReply& reply) {
    const Json& rows = reply.data();
    // An empty list is a valid page and gives no videos; data of another kind, or a row that
    // raises while it is read, fails the whole call.
    if (!rows.is_array()) json::fail("data", "list", &rows);
    QList<Video> videos;
    for (const Json& row : rows) videos.push_back(VideoModel::fromJson(row));
    return videos;
  });
}

QCoro::Task<QList<VideoData>> RemoteVideoDatasourceImpl::getData() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/topics/video_page_data")));
  return remoteCall(std::move(request), listPolicy(), [](const RemoteReply& reply) {
    return VideoDataModel::parseSubjects(json::required<json::Object>(reply.data(), "subjects"));
  });
}

// The token is read outside remoteCall, so its failure has to be translated here, under the same
// policy, for callers to meet the same kind of error as from the request.
QCoro::Task<VideoDetails> RemoteVideoDatasourceImpl::getVideo(QString id) {
  CallPolicy policy = detailsPolicy();
  std::exception_ptr error;
  std::optional<QString> token;
  try {
    token = co_await session_->getToken();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) throw remote::translate(error, policy);
  policy.withToken(token.value_or(QStringLiteral("null")));
  HttpRequest request = HttpRequest::get(ClassRoomApis::getVideo(id));
  // The policy is moved away here, so the token and the translation above must come first.
  co_return co_await remoteCall(std::move(request), std::move(policy),
                                [](const RemoteReply& reply) { return VideoDetailsModel::fromJson(reply.data()); });
}
