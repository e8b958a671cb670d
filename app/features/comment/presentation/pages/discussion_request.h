#pragma once

// How the discussion page turns its parameters into the thread request: the target it names,
// the archive marker it uses and the fetch it sends.

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/utils/enums.h"
#include "features/comment/presentation/bloc/comment_event.h"
#include "features/news/presentation/bloc/news_bloc.h"

// The page's parameters as an opener or the route gives them.
struct DiscussionArgs {
  QString id;
  QString type;
  std::optional<qint64> achievedAt;
  std::optional<QString> fromId;
};

// The thread the parameters name.
struct DiscussionTarget {
  qint64 id = 0;
  Commentable kind = Commentable::classroom;
  std::optional<qint64> fromId;
  bool operator==(const DiscussionTarget&) const = default;
};

// None when the kind word names no kind or the id (or a given fromId) is no number: such a page
// sends nothing.
std::optional<DiscussionTarget> parseDiscussionTarget(const DiscussionArgs& args);

// The archive marker in use: a loaded news post's own marker only when the page shows that
// post's thread, otherwise the page's; a marker below 1 is none.
std::optional<qint64> discussionMarker(const DiscussionTarget& target, std::optional<qint64> pageMarker,
                                       const NewsState* news);

// The fetch the page sends; `older` picks the older comments of a split thread.
FetchComments discussionFetch(const DiscussionTarget& target, std::optional<qint64> marker, Sort sort, bool older,
                              std::optional<int> page, bool refetch);
