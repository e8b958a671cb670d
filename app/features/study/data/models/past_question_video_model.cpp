/*
 * Fills the video key by key from one JSON object; the first missing or mistyped key throws out of
 * the function, so a caller gets a fully read video or none at all.
 */
#include "features/study/data/models/past_question_video_model.h"

PastQuestionVideo PastQuestionVideoModel::fromJson(const Json& json) {
  PastQuestionVideo video;
  video.id = json::required<qint64>(json, "id");
  video.title = json::required<QString>(json, "title");
  video.slug = json::required<QString>(json, "slug");
  video.description = json::required<QString>(json, "description");
  video.videoCode = json::required<QString>(json, "video_code");
  video.imageUrl = json::required<QString>(json, "image_url");
  (void)json::required<QString>(json, "video_url");
  (void)json::required<QString>(json, "url");
  video.commentCount = json::required<qint64>(json, "comment_count");
  (void)json::required<QString>(json, "comment_url");
  return video;
}
