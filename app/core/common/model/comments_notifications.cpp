/*
 * Reads one page of comment notifications from nested JSON. CommentResponse hands the entries of
 * "data" to CommentData, which reads its Comment, which in turn reads the Commentable it was
 * written on. No reader here catches a JsonError from the level below it.
 */
#include "core/common/model/comments_notifications.h"

namespace comments_notifications {

// Only id and created_at are required. The other eighteen keys stay none when null, which keeps
// "not given" apart from 0 or an empty text. A field added here must also go into props(), or
// equality will ignore it.
Commentable Commentable::fromJson(const Json& json) {
  Commentable item;
  item.id = json::required<qint64>(json, "id");
  item.title = json::nullable<QString>(json, "title");
  item.slug = json::nullable<QString>(json, "slug");
  item.description = json::nullable<QString>(json, "description");
  item.subjectId = json::nullable<qint64>(json, "subject_id");
  item.filename = json::nullable<QString>(json, "filename");
  item.previewFilename = json::nullable<QString>(json, "preview_filename");
  item.image = json::nullable<QString>(json, "image");
  item.status = json::nullable<QString>(json, "status");
  item.lastCommentAt = json::nullable<qint64>(json, "last_comment_at");
  item.createdAt = json::required<qint64>(json, "created_at");
  item.createdBy = json::nullable<qint64>(json, "created_by");
  item.updatedAt = json::nullable<qint64>(json, "updated_at");
  item.updatedBy = json::nullable<qint64>(json, "updated_by");
  item.question = json::nullable<QString>(json, "question");
  item.catId = json::nullable<qint64>(json, "cat_id");
  item.catItemId = json::nullable<qint64>(json, "cat_item_id");
  item.views = json::nullable<qint64>(json, "views");
  item.reviewStatus = json::nullable<QString>(json, "review_status");
  item.achievedCommentsAt = json::nullable<qint64>(json, "achieved_comments_at");
  return item;
}

// Only quote_id may be null; parent_id is required here, unlike parent_comment_id in CommentData.
// is_flagged and notification_sent are kept as integers, not as bools.
Comment Comment::fromJson(const Json& json) {
  Comment comment;
  comment.id = json::required<qint64>(json, "id");
  comment.commentableType = json::required<QString>(json, "commentable_type");
  comment.commentableId = json::required<qint64>(json, "commentable_id");
  comment.comment = json::required<QString>(json, "comment");
  comment.userId = json::required<qint64>(json, "user_id");
  comment.parentId = json::required<qint64>(json, "parent_id");
  comment.quoteId = json::nullable<qint64>(json, "quote_id");
  comment.isFlagged = json::required<qint64>(json, "is_flagged");
  comment.notificationSent = json::required<qint64>(json, "notification_sent");
  comment.reviewStatus = json::required<QString>(json, "review_status");
  comment.rewardAmount = json::required<qint64>(json, "reward_amount");
  comment.ranking = json::required<qint64>(json, "ranking");
  comment.createdAt = json::required<qint64>(json, "created_at");
  comment.commentable = Commentable::fromJson(json::required<json::Object>(json, "commentable"));
  return comment;
}

// The notification has its own id, user_id and comment_id beside those of the nested comment. Both
// sets are stored as they come, and nothing checks that comment_id equals comment.id.
CommentData CommentData::fromJson(const Json& json) {
  CommentData entry;
  entry.id = json::required<qint64>(json, "id");
  entry.userId = json::required<qint64>(json, "user_id");
  entry.commentId = json::required<qint64>(json, "comment_id");
  entry.parentCommentId = json::nullable<qint64>(json, "parent_comment_id");
  entry.createdAt = json::required<qint64>(json, "created_at");
  entry.comment = Comment::fromJson(json::required<json::Object>(json, "comment"));
  return entry;
}

CommentResponse CommentResponse::fromJson(const Json& json) {
  CommentResponse page;
  page.currentPage = json::required<qint64>(json, "current_page");
  // Entries are appended in the order they are handed over, starting from the empty list of a new
  // page.
  json::forEachRecord(json::required<json::Array>(json, "data"), "comment notifications",
                      [&](const Json& entry) { page.data.push_back(CommentData::fromJson(entry)); });
  // Taken from the reply, not counted from data, so the two may differ.
  page.total = json::required<qint64>(json, "total");
  return page;
}

}  // namespace comments_notifications
