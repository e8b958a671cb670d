#pragma once

// The records of the comment-notification list. They live in a namespace of their own
// because the comment feature has records named Comment and Commentable as well, and the
// app enumerations have a Commentable too.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <tuple>

#include "core/json/json_reader.h"

namespace comments_notifications {

// The commented item (a post, question, video or the like); times are the service's integers.
struct Commentable {
  qint64 id = 0;
  std::optional<QString> title;
  std::optional<QString> slug;
  std::optional<QString> description;
  std::optional<qint64> subjectId;
  std::optional<QString> filename;
  std::optional<QString> previewFilename;
  std::optional<QString> image;
  std::optional<QString> status;
  std::optional<qint64> lastCommentAt;
  qint64 createdAt = 0;
  std::optional<qint64> createdBy;
  std::optional<qint64> updatedAt;
  std::optional<qint64> updatedBy;
  std::optional<QString> question;
  std::optional<qint64> catId;
  std::optional<qint64> catItemId;
  std::optional<qint64> views;
  std::optional<QString> reviewStatus;
  std::optional<qint64> achievedCommentsAt;

  static Commentable fromJson(const Json& json);

  auto props() const {
    return std::tie(id, title, slug, description, subjectId, filename, previewFilename, image, status, lastCommentAt,
                    createdAt, createdBy, updatedAt, updatedBy, question, catId, catItemId, views, reviewStatus,
                    achievedCommentsAt);
  }
  bool operator==(const Commentable& other) const { return props() == other.props(); }
};

// The comment that a notification is about.
struct Comment {
  qint64 id = 0;
  QString commentableType;
  qint64 commentableId = 0;
  QString comment;
  qint64 userId = 0;
  qint64 parentId = 0;
  std::optional<qint64> quoteId;
  qint64 isFlagged = 0;
  qint64 notificationSent = 0;
  QString reviewStatus;
  qint64 rewardAmount = 0;
  qint64 ranking = 0;
  qint64 createdAt = 0;
  Commentable commentable;

  static Comment fromJson(const Json& json);

  auto props() const {
    return std::tie(id, commentableType, commentableId, comment, userId, parentId, quoteId, isFlagged, notificationSent,
                    reviewStatus, rewardAmount, ranking, createdAt, commentable);
  }
  bool operator==(const Comment& other) const { return props() == other.props(); }
};

// One comment notification.
struct CommentData {
  qint64 id = 0;
  qint64 userId = 0;
  qint64 commentId = 0;
  std::optional<qint64> parentCommentId;
  qint64 createdAt = 0;
  Comment comment;

  static CommentData fromJson(const Json& json);

  auto props() const { return std::tie(id, userId, commentId, parentCommentId, createdAt, comment); }
  bool operator==(const CommentData& other) const { return props() == other.props(); }
};

// One page of comment notifications.
struct CommentResponse {
  qint64 currentPage = 0;
  QList<CommentData> data;
  qint64 total = 0;

  static CommentResponse fromJson(const Json& json);

  auto props() const { return std::tie(currentPage, data, total); }
  bool operator==(const CommentResponse& other) const { return props() == other.props(); }
};

}  // namespace comments_notifications
