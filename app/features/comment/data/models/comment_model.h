#pragma once

// The JSON forms of the thread records, with the service's reading rules: a missing or null
// required key, or a value of the wrong type, fails the whole page.

#include "core/json/json_reader.h"
#include "features/comment/domain/entities/comment.h"

namespace comments {

// A picture as the service sends it; a null address reads as empty text.
struct CommentImageModel : CommentImage {
  static CommentImageModel fromJson(const Json& json);
};

// A comment as the service sends it; the only maker of Comment.
struct CommentModel {
  static Comment fromJson(const Json& json);
};

// The page of a thread under "data": its paginator, count and comments.
CommentData commentDataFromJson(const Json& data, qint64 targetId);

// The reply list under "data": the paginator "replies"; the replied-to "comment" must be there.
CommentReply commentReplyFromJson(const Json& data);

}  // namespace comments
