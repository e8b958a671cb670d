#pragma once

// The records of a comment thread. They live in a namespace of their own: the comment
// notifications of the app core have records named Comment and CommentData too.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/json/json_reader.h"

namespace comments {

// The longest comment, answer or group post a member may write, in characters: far below the
// service's 256 KB bound on a text, so that the thread holding it stays readable.
inline constexpr int kMaxCommentLength = 5000;

// The member who wrote a comment; written back with the same six keys it is read from.
struct PostedBy {
  qint64 id = 0;
  QString displayName;
  std::optional<QString> image;
  QString slug;
  QString imageUrl;  // the avatar's full address, used by every card
  QString profileUrl;

  static PostedBy fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const PostedBy&) const = default;
};

// A picture attached to a comment, by its full address.
struct CommentImage {
  QString url;
  bool operator==(const CommentImage&) const = default;
};

// One comment with the replies the service embeds in it.
struct Comment {
  qint64 id = 0;
  QString comment;  // HTML
  qint64 userId = 0;
  QString createdAt;  // display text from the service, shown verbatim
  qint64 likeRatingsCount = 0;
  qint64 dislikeRatingsCount = 0;
  QString commentableType;  // the kind word; empty when the service sent none
  qint64 commentableId = 0;
  PostedBy postedBy;
  QList<CommentImage> images;
  // A vector: it holds the type being defined.
  std::vector<Comment> replies;

  bool operator==(const Comment&) const = default;
};

// One page of a thread or of a reply list, with the service's paginator.
struct CommentData {
  qint64 targetId = 0;  // the target asked for; 1 in a reply list
  qint64 commentCount = 0;
  qint64 total = 0;
  qint64 currentPage = 0;
  std::optional<QString> prevPageUrl;
  std::optional<QString> nextPageUrl;  // none on the last page
  qint64 perPage = 0;
  qint64 lastPage = 0;
  QList<Comment> data;

  bool operator==(const CommentData&) const = default;
};

// The replies of one comment.
struct CommentReply {
  CommentData data;
  bool operator==(const CommentReply&) const = default;
};

}  // namespace comments
