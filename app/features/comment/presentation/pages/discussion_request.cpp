/*
 * Turns page parameters into a comment fetch in three steps that keep no state of their own: read
 * the target, settle the archive marker, fill in the event. The caller holds the target and marker
 * between steps.
 */
#include "features/comment/presentation/pages/discussion_request.h"

std::optional<DiscussionTarget> parseDiscussionTarget(const DiscussionArgs& args) {
  const std::optional<Commentable> kind = mapStringToCommentable(args.type);
  if (!kind) return std::nullopt;
  bool ok = false;
  const qint64 id = args.id.toLongLong(&ok);
  if (!ok) return std::nullopt;
  DiscussionTarget target{id, *kind, std::nullopt};
  if (args.fromId) {
    const qint64 fromId = args.fromId->toLongLong(&ok);
    // `ok` is reused here, so a given but unreadable fromId such as "abc" rejects the whole target
    // instead of being dropped.
    if (!ok) return std::nullopt;
    target.fromId = fromId;
  }
  return target;
}

std::optional<qint64> discussionMarker(const DiscussionTarget& target, std::optional<qint64> pageMarker,
                                       const NewsState* news) {
  std::optional<qint64> marker = pageMarker;
  const auto* details = news ? std::get_if<NewsDetailsLoaded>(news) : nullptr;
  const bool postThread = target.kind == Commentable::blog || target.kind == Commentable::blogs;
  // The post's value replaces the page's outright: page marker 500 with post value 0 becomes 0,
  // which the next line turns into none.
  if (details && postThread && details->details.post.id == target.id) marker = details->details.achievedCommentsAt;
  if (marker && *marker < 1) marker.reset();
  return marker;
}

FetchComments discussionFetch(const DiscussionTarget& target, std::optional<qint64> marker, Sort sort, bool older,
                              std::optional<int> page, bool refetch) {
  FetchComments fetch;
  fetch.id = target.id;
  fetch.commentable = target.kind;
  fetch.refetch = refetch;
  fetch.sort = sort;
  fetch.achievedAt = marker;
  // The request carries the split only with a marker.
  if (marker) fetch.achievedType = older ? QStringLiteral("old") : QStringLiteral("new");
  fetch.page = page;
  fetch.fromId = target.fromId;
  return fetch;
}
