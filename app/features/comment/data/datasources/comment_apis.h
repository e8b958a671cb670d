#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <optional>

#include "core/utils/enums.h"

// The addresses of the comment service: a thread by its kind's name and the item's id, the
// replies of one comment, and the rating and report endpoints.
struct CommentApis {
  static QUrl getComments(Commentable kind, qint64 id);
  // One page of a thread: `c_page`, `filter` (the sort's name), the archive marker and its type
  // only with a marker, then `from_id`, in that order.
  static QUrl threadPage(Commentable kind, qint64 id, int page, Sort sort, std::optional<qint64> achievedAt,
                         const std::optional<QString>& achievedType, std::optional<qint64> fromId);
  static QUrl getReplies(qint64 commentId);
  static QUrl ratePost();
  static QUrl report();
};
