/*
 * An abstract contract lets the use cases reach comment threads without knowing how they are
 * fetched. Each operation is a coroutine to be awaited, and a failure comes back in the Result.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "core/error/failure.h"
#include "core/utils/enums.h"
#include "features/comment/domain/entities/comment.h"

// The comment threads of the service, each operation as a failure-or-value result.
class CommentRepository {
 public:
  virtual ~CommentRepository() = default;

  virtual QCoro::Task<Result<comments::CommentData>> getComments(qint64 id, Commentable commentable, int page,
                                                                 Sort sort, std::optional<qint64> achievedAt,
                                                                 std::optional<QString> achievedType,
                                                                 std::optional<qint64> fromId) = 0;
  // One page of a comment's replies, from its first reply or from `startId`.
  virtual QCoro::Task<Result<comments::CommentReply>> replies(qint64 commentId, std::optional<qint64> startId,
                                                              int page) = 0;
  // With no `parentId` the comment stands at the top of the thread. Text and pictures come by
  // value, since a coroutine may need them after its caller's copies are gone.
  virtual QCoro::Task<Result<QString>> createComment(qint64 id, QString comment, Commentable commentable,
                                                     std::optional<qint64> parentId, QStringList images) = 0;
  virtual QCoro::Task<Result<bool>> rateComment(qint64 commentId, Rate rate) = 0;
  // Both ids are plain qint64, so swapped arguments still compile; the category comes first here,
  // unlike in ReportCommentEvent.
  virtual QCoro::Task<Result<QString>> reportComment(qint64 categoryId, qint64 commentId, QString description) = 0;
};
