/*
 * Stands between the comment use cases and the service, so that callers inspect a Result instead
 * of catching the service's exceptions. Its only state is the data source given at construction,
 * which calls read but do not replace, so overlapping calls keep their arguments apart.
 */
#pragma once

#include <memory>

#include "features/comment/data/datasources/comment_remote_datasource.h"
#include "features/comment/domain/repositories/comment_repository.h"

// Passes the data source's values on and turns its ServerException into a Failure; it does
// not ask whether the device is online first.
class CommentRepositoryImpl : public CommentRepository {
 public:
  // The pointer must not be null: the methods call through it without a check.
  explicit CommentRepositoryImpl(std::shared_ptr<CommentRemoteDatasource> remote) : remote_(std::move(remote)) {}

  QCoro::Task<Result<comments::CommentData>> getComments(qint64 id, Commentable commentable, int page, Sort sort,
                                                         std::optional<qint64> achievedAt,
                                                         std::optional<QString> achievedType,
                                                         std::optional<qint64> fromId) override;
  QCoro::Task<Result<comments::CommentReply>> replies(qint64 commentId, std::optional<qint64> startId,
                                                      int page) override;
  QCoro::Task<Result<QString>> createComment(qint64 id, QString comment, Commentable commentable,
                                             std::optional<qint64> parentId, QStringList images) override;
  QCoro::Task<Result<bool>> rateComment(qint64 commentId, Rate rate) override;
  QCoro::Task<Result<QString>> reportComment(qint64 categoryId, qint64 commentId, QString description) override;

 private:
  // Copied into each call's lambda, so the data source can outlive this repository while a call is
  // still waiting.
  std::shared_ptr<CommentRemoteDatasource> remote_;
};
