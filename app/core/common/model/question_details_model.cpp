/*
 * Reads a question's comment count and video. The keys inside the video may be missing: "video":
 * {} gives an empty code and start time 0.
 */
#include "core/common/model/question_details_model.h"

QuestionDetailsModel QuestionDetailsModel::fromJson(const Json& json) {
  QuestionDetailsModel details;
  details.commentCount = json::orDefault<qint64>(json, "comment_count", 0);
  const Json& video = json::required<json::Object>(json, "video");
  (void)json::orDefault<QString>(video, "url", QString());
  details.videoCode = json::orDefault<QString>(video, "video_code", QString());
  details.startTime = json::orDefault<qint64>(video, "start_time", 0);
  return details;
}
