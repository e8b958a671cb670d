/*
 * Forwards the comment calls to the data source and hands each outcome back as a Result. The
 * methods share one shape: a lambda holds the arguments and the data source, and passThrough runs
 * it and awaits its task. Nothing is cached or retried here.
 */
#include "features/comment/data/repositories/comment_repository_impl.h"

#include "core/network/repository_forms.h"

// Each call is made inside passThrough's try, so that a ServerException thrown before its first
// wait is caught as well; the arguments are moved into the lambdas, which outlive the waits.

QCoro::Task<Result<comments::CommentData>> CommentRepositoryImpl::getComments(qint64 id, Commentable commentable,
                                                                              int page, Sort sort,
                                                                              std::optional<qint64> achievedAt,
                                                                              std::optional<QString> achievedType,
                                                                              std::optional<qint64> fromId) {
  // Capturing a copy of the shared pointer instead of this keeps the data source alive until the
  // call ends, even if the repository is destroyed during the wait.
  auto call = [remote = remote_, id, commentable, page, sort, achievedAt, achievedType = std::move(achievedType),
               fromId] { return remote->getComments(id, commentable, page, sort, achievedAt, achievedType, fromId); };
  co_return co_await passThrough(std::move(call));
}

QCoro::Task<Result<comments::CommentReply>> CommentRepositoryImpl::replies(qint64 commentId,
                                                                           std::optional<qint64> startId, int page) {
  // No start id and page 1 ask for the bare replies address, as the data source then adds neither
  // parameter.
  auto call = [remote = remote_, commentId, startId, page] { return remote->getReplies(commentId, startId, page); };
  co_return co_await passThrough(std::move(call));
}

QCoro::Task<Result<QString>> CommentRepositoryImpl::createComment(qint64 id, QString comment, Commentable commentable,
                                                                  std::optional<qint64> parentId, QStringList images) {
  // The lambda is not mutable, so its captures are const and the call receives copies; Qt's
  // implicit sharing keeps those cheap.
  auto call = [remote = remote_, id, comment = std::move(comment), commentable, parentId, images = std::move(images)] {
    return remote->createComment(id, comment, commentable, parentId, images);
  };
  co_return co_await passThrough(std::move(call));
}

QCoro::Task<Result<bool>> CommentRepositoryImpl::rateComment(qint64 commentId, Rate rate) {
  // The shown data source returns true or throws, so a failed rating arrives as a failed Result,
  // not as false.
  auto call = [remote = remote_, commentId, rate] { return remote->rateComment(commentId, rate); };
  co_return co_await passThrough(std::move(call));
}

QCoro::Task<Result<QString>> CommentRepositoryImpl::reportComment(qint64 categoryId, qint64 commentId,
                                                                  QString description) {
  // Both ids are qint64, so swapping them would still compile: the category comes first, then the
  // comment.
  auto call = [remote = remote_, categoryId, commentId, description = std::move(description)] {
    return remote->reportComment(categoryId, commentId, description);
  };
  co_return co_await passThrough(std::move(call));
}
