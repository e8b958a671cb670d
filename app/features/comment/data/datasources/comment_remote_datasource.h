#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "core/utils/enums.h"
#include "features/comment/domain/entities/comment.h"

// The comment service: threads and replies (public reads) and posting, rating and reporting
// (member calls). Every failure leaves as a ServerException with status 400.
class CommentRemoteDatasource {
 public:
  virtual ~CommentRemoteDatasource() = default;

  virtual QCoro::Task<comments::CommentData> getComments(qint64 id, Commentable commentable, int page, Sort sort,
                                                         std::optional<qint64> achievedAt,
                                                         std::optional<QString> achievedType,
                                                         std::optional<qint64> fromId) = 0;
  // One page of a comment's replies; `page` goes out from the second page on.
  virtual QCoro::Task<comments::CommentReply> getReplies(qint64 commentId, std::optional<qint64> startId, int page) = 0;
  // "Post Created" once the service took it.
  virtual QCoro::Task<QString> createComment(qint64 id, QString comment, Commentable commentable,
                                             std::optional<qint64> parentId, QStringList images) = 0;
  virtual QCoro::Task<bool> rateComment(qint64 commentId, Rate rate) = 0;
  // "Report Submitted" once the service took it.
  virtual QCoro::Task<QString> reportComment(qint64 categoryId, qint64 commentId, QString description) = 0;
};
