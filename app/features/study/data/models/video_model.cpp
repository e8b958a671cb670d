/*
 * Turns the service's JSON replies on lesson videos into entities: a list entry, the subject list
 * and one video's details. A failed read throws before anything is returned, so callers never
 * receive a partly filled result.
 */
#include "features/study/data/models/video_model.h"

#include <charconv>
#include <string>

Video VideoModel::fromJson(const Json& json) {
  Video video;
  video.id = json::required<qint64>(json, "id");
  video.title = json::required<QString>(json, "title");
  video.image = json::required<QString>(json, "image");
  video.subjectId = json::required<qint64>(json, "subject_id");
  return video;
}

QList<VideoData> VideoDataModel::parseSubjects(const Json& subjects) {
  if (!subjects.is_object()) json::fail("subjects", "object", &subjects);
  QList<VideoData> list;
  for (const auto& [key, value] : subjects.items()) {
    qint64 id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The parse must also end at the key's end: "12a" yields 12 without an error but stops at the
    // "a", and is refused here. An empty key and a number too large for qint64 are refused too. At
    // most 40 characters of the key reach the message.
    if (key.empty() || error != std::errc() || end != key.data() + key.size())
      throw JsonError("subject id \"" + key.substr(0, 40) + "\" is not a decimal number");
    list.push_back(VideoData{id, json::required<QString>(subjects, key)});
  }
  return list;
}

VideoDetails VideoDetailsModel::fromJson(const Json& data) {
  const Json& video = json::required<json::Object>(data, "video");
  VideoDetails details;
  for (const Json& topic : json::orDefault<json::Array>(video, "topics", Json::array()))
    details.topics.push_back(TopicEntityWithChildren::fromJson(topic));
  // The texts around this line fall back to an empty text, but the id has no fallback, so a video
  // without one fails the whole read.
  details.id = json::required<qint64>(video, "id");
  details.title = json::orDefault<QString>(video, "title", QString());
  details.description = json::orDefault<QString>(video, "description", QString());
  (void)json::required<qint64>(video, "subject_id");
  details.image = json::orDefault<QString>(video, "image", QString());
  (void)json::nullable<QString>(data, "comment_url");
  details.filename = json::orDefault<QString>(video, "filename", QString());
  (void)json::required<bool>(data, "is_youtube");
  (void)json::nullable<QString>(data, "video_link");
  (void)json::nullable<QString>(data, "youtube_url");
  // This count stands beside the video object in the reply, not inside it.
  details.commentCount = json::required<qint64>(data, "comment_count");
  (void)json::nullable<QString>(data, "content_html");
  return details;
}
