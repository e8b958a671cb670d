#pragma once

// The service forms of the lesson-video replies. Each reader raises JsonError on a missing
// required key or a value of the wrong type.

#include <QList>

#include "core/json/json_reader.h"
#include "features/study/domain/entities/video.h"

struct VideoModel {
  static Video fromJson(const Json& json);
};

struct VideoDataModel {
  // The subject object of the subjects reply: decimal ids as keys, titles as values, in reply order.
  static QList<VideoData> parseSubjects(const Json& subjects);
};

struct VideoDetailsModel {
  // Reads the details reply's `data`: the video object with its topics, and the reply's own keys.
  static VideoDetails fromJson(const Json& data);
};
