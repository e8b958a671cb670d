#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <variant>

#include "core/utils/enums.h"
#include "features/comment/domain/entities/comment.h"
#include "features/comment/domain/entities/thread_key.h"

// Shows a thread: afresh with `refetch`, for another thread or at a `page` (the page bar's
// jump); else the next page of the thread held.
struct FetchComments {
  qint64 id = 0;
  Commentable commentable = Commentable::classroom;
  bool refetch = false;
  Sort sort = Sort::newest;
  std::optional<qint64> achievedAt;
  std::optional<QString> achievedType;
  std::optional<int> page;
  std::optional<qint64> fromId;

  ThreadKey key() const { return ThreadKey{commentable, id, sort, achievedAt, achievedType, fromId}; }
  bool operator==(const FetchComments&) const = default;
};

// Selects a loaded comment.
struct SetComment {
  qint64 commentId = 0;
  bool operator==(const SetComment&) const = default;
};

// Posts a comment, or a reply when `parentId` is set; `parent` is the replied-to comment.
struct SaveComment {
  qint64 id = 0;
  QString comment;
  Commentable commentable = Commentable::classroom;
  std::optional<qint64> parentId;
  QStringList images;
  std::optional<comments::Comment> parent;
  bool operator==(const SaveComment&) const = default;
};

struct RateCommentEvent {
  qint64 commentId = 0;
  Rate rate = Rate::like;
  bool operator==(const RateCommentEvent&) const = default;
};

struct ReportCommentEvent {
  qint64 commentId = 0;
  qint64 categoryId = 0;
  QString description;
  bool operator==(const ReportCommentEvent&) const = default;
};

using CommentEvent = std::variant<FetchComments, SetComment, SaveComment, RateCommentEvent, ReportCommentEvent>;
