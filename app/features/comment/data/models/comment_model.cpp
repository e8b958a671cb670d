/*
 * Reads the service's JSON into the thread entities. Both page forms share one paginator reader,
 * which hands its records to CommentModel::fromJson; that calls itself for nested replies, so a
 * comment brings its whole tree along. The forms differ in where the paginator sits: directly in
 * the data for a thread, under "replies" for a reply list.
 */
#include "features/comment/data/models/comment_model.h"

namespace comments {

CommentImageModel CommentImageModel::fromJson(const Json& json) {
  CommentImageModel image;
  image.url = json::orDefault<QString>(json, "url", QString());
  return image;
}

// The recursion ends at an empty "replies" array. The key is required, so a comment without
// replies must carry it as well.
Comment CommentModel::fromJson(const Json& json) {
  Comment comment;
  const Json& images = json::required<json::Array>(json, "images");
  const Json& replies = json::required<json::Array>(json, "replies");
  comment.id = json::required<qint64>(json, "id");
  comment.userId = json::required<qint64>(json, "user_id");
  // Read for their types only: a comment whose parent or quote is malformed is not shown.
  (void)json::required<qint64>(json, "parent_id");
  (void)json::nullable<qint64>(json, "quote_id");
  (void)json::nullable<bool>(json, "is_following");
  comment.comment = json::required<QString>(json, "comment");
  comment.createdAt = json::required<QString>(json, "created_at");
  comment.postedBy = PostedBy::fromJson(json::required<json::Object>(json, "posted_by"));
  comment.commentableType = json::orDefault<QString>(json, "commentable_type", QString());
  comment.commentableId = json::orDefault<qint64>(json, "commentable_id", 0);
  comment.likeRatingsCount = json::orDefault<qint64>(json, "like_ratings_count", 0);
  comment.dislikeRatingsCount = json::orDefault<qint64>(json, "dislike_ratings_count", 0);
  for (const Json& image : images) comment.images.append(CommentImageModel::fromJson(image));
  // Reserving first keeps finished subtrees from being moved as the list grows.
  comment.replies.reserve(replies.size());
  json::forEachRecord(replies, "replies", [&](const Json& reply) { comment.replies.push_back(fromJson(reply)); });
  return comment;
}

namespace {

// The paginator's fields and its list of comments.
CommentData readPaginator(const Json& paginator, qint64 targetId, qint64 commentCount) {
  // The target and the count come from the caller, because only one of the two page forms carries
  // a count.
  CommentData page;
  page.targetId = targetId;
  page.commentCount = commentCount;
  json::forEachRecord(json::required<json::Array>(paginator, "data"), "comments",
                      [&](const Json& comment) { page.data.append(CommentModel::fromJson(comment)); });
  page.total = json::required<qint64>(paginator, "total");
  page.currentPage = json::required<qint64>(paginator, "current_page");
  page.nextPageUrl = json::nullable<QString>(paginator, "next_page_url");
  page.prevPageUrl = json::nullable<QString>(paginator, "prev_page_url");
  page.perPage = json::required<qint64>(paginator, "per_page");
  page.lastPage = json::required<qint64>(paginator, "last_page");
  return page;
}

}  // namespace

// The count sits beside the paginator's own keys and is read first, so a page without it fails
// before any comment is parsed.
CommentData commentDataFromJson(const Json& data, qint64 targetId) {
  return readPaginator(data, targetId, json::required<qint64>(data, "comment_count"));
}

CommentReply commentReplyFromJson(const Json& data) {
  (void)json::required<json::Object>(data, "comment");
  // Reply pages carry the fixed target 1 and count 0 whatever comment was asked for, so neither
  // value identifies the thread.
  return CommentReply{readPaginator(json::required<json::Object>(data, "replies"), 1, 0)};
}

}  // namespace comments
