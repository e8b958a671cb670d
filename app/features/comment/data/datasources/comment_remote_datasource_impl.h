/*
 * Declares the network side of the comment feature: each call builds its own request and policy
 * and awaits the shared remote call. The class holds no state, so calls do not affect one another.
 */
#pragma once

#include "features/comment/data/datasources/comment_remote_datasource.h"

// The comment service over the one remote-call path; success is the HTTP status 200 alone.
class CommentRemoteDatasourceImpl : public CommentRemoteDatasource {
 public:
  QCoro::Task<comments::CommentData> getComments(qint64 id, Commentable commentable, int page, Sort sort,
                                                 std::optional<qint64> achievedAt, std::optional<QString> achievedType,
                                                 std::optional<qint64> fromId) override;
  QCoro::Task<comments::CommentReply> getReplies(qint64 commentId, std::optional<qint64> startId, int page) override;
  // Pictures are read one after another before anything is sent; one that fails stops the whole
  // post.
  QCoro::Task<QString> createComment(qint64 id, QString comment, Commentable commentable,
                                     std::optional<qint64> parentId, QStringList images) override;
  QCoro::Task<bool> rateComment(qint64 commentId, Rate rate) override;
  QCoro::Task<QString> reportComment(qint64 categoryId, qint64 commentId, QString description) override;
};
