#include "features/comment/data/datasources/comment_remote_datasource_impl.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/apis/service_address.h"
#include "core/network/picture_part.h"
#include "core/network/remote_call.h"
#include "features/comment/data/datasources/comment_apis.h"
#include "features/comment/data/models/comment_model.h"

namespace {

// Thread and reply pages: no headers at all.
CallPolicy readPolicy() { return CallPolicy::publicCall().httpStatus(HttpFailureText::HandleHttpError); }

// Posting, rating and reporting act for the member; rating and reporting fail with the bare
// catch-all text.
CallPolicy memberPolicy(bool describeErrors) {
  return CallPolicy::member()
      .httpStatus(HttpFailureText::HandleHttpError)
      .failWith(describeErrors ? CatchAll::unexpectedErrorWithDescription() : CatchAll::unexpectedError());
}

QString decimal(qint64 number) { return QString::number(number); }

MultipartPart textPart(const QString& name, const QString& value) {
  return MultipartPart{name, value.toUtf8(), std::nullopt, QByteArray()};
}

QList<MultipartPart> postParts(const QString& comment, std::optional<qint64> parentId) {
  return {
      textPart(QStringLiteral("comment"), comment),
      textPart(QStringLiteral("parent_id"), parentId ? decimal(*parentId) : QStringLiteral("null")),
      textPart(QStringLiteral("quote_id"), QStringLiteral("null")),
  };
}

}  // namespace

QCoro::Task<comments::CommentData> CommentRemoteDatasourceImpl::getComments(qint64 id, Commentable commentable,
                                                                            int page, Sort sort,
                                                                            std::optional<qint64> achievedAt,
                                                                            std::optional<QString> achievedType,
                                                                            std::optional<qint64> fromId) {
  HttpRequest request =
      HttpRequest::get(CommentApis::threadPage(commentable, id, page, sort, achievedAt, achievedType, fromId));
  // Built as named locals: g++ 12 destroys a temporary made inside a co_await expression twice.
  CallPolicy policy = readPolicy();
  co_return co_await remoteCall(std::move(request), std::move(policy), [id](const RemoteReply& reply) {
    return comments::commentDataFromJson(reply.data(), id);
  });
}

QCoro::Task<comments::CommentReply> CommentRemoteDatasourceImpl::getReplies(qint64 commentId,
                                                                            std::optional<qint64> startId, int page) {
  QUrl url = CommentApis::getReplies(commentId);
  if (startId) url = withQuery(std::move(url), {{QStringLiteral("start_id"), decimal(*startId)}});
  // The first page is asked as it always was; a later one by the paginator's page number.
  if (page > 1) url = withQuery(std::move(url), {{QStringLiteral("page"), decimal(page)}});
  HttpRequest request = HttpRequest::get(std::move(url));
  CallPolicy policy = readPolicy();
  co_return co_await remoteCall(std::move(request), std::move(policy),
                                [](const RemoteReply& reply) { return comments::commentReplyFromJson(reply.data()); });
}

QCoro::Task<QString> CommentRemoteDatasourceImpl::createComment(qint64 id, QString comment, Commentable commentable,
                                                                std::optional<qint64> parentId, QStringList images) {
  // A post the service refuses in an HTTP 200 reply ("status" 0) is no post: the composer keeps
  // it and shows the service's message.
  CallPolicy policy = memberPolicy(true).envelope();
  // A picture that cannot be read fails the post the way the call's own errors do.
  QList<MultipartPart> parts = postParts(comment, parentId);
  std::exception_ptr error;
  try {
    // Each picture as an "images[]" part, named with the file's base name only.
    for (const QString& path : images) {
      QString name = QStringLiteral("images[]");
      QString source = path;
      MultipartPart picture = co_await picturePart(std::move(name), std::move(source));
      parts.append(std::move(picture));
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) throw remote::translate(error, policy);
  HttpRequest request = HttpRequest::post(CommentApis::getComments(commentable, id));
  request.body = std::move(parts);
  co_return co_await remoteCall(std::move(request), std::move(policy),
                                [](const RemoteReply&) { return QStringLiteral("Post Created"); });
}

QCoro::Task<bool> CommentRemoteDatasourceImpl::rateComment(qint64 commentId, Rate rate) {
  HttpRequest request = HttpRequest::post(CommentApis::ratePost());
  request.body =
      QList<FormField>{{QStringLiteral("rate"), enumName(rate)}, {QStringLiteral("comment_id"), decimal(commentId)}};
  CallPolicy policy = memberPolicy(false);
  co_return co_await remoteCall(std::move(request), std::move(policy), [](const RemoteReply&) { return true; });
}

QCoro::Task<QString> CommentRemoteDatasourceImpl::reportComment(qint64 categoryId, qint64 commentId,
                                                                QString description) {
  HttpRequest request = HttpRequest::post(CommentApis::report());
  request.body = QList<FormField>{{QStringLiteral("comment_id"), decimal(commentId)},
                                  {QStringLiteral("category_id"), decimal(categoryId)},
                                  {QStringLiteral("description"), description}};
  CallPolicy policy = memberPolicy(false);
  co_return co_await remoteCall(std::move(request), std::move(policy),
                                [](const RemoteReply&) { return QStringLiteral("Report Submitted"); });
}
