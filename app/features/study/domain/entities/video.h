#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <algorithm>

#include "features/test/domain/entities/topic_entity.h"

// One lesson video of a list page.
struct Video {
  qint64 id = 0;
  QString title;
  // A full address when it starts with "https", else a file name in the service's "video_images" folder.
  QString image;
  qint64 subjectId = 0;

  bool operator==(const Video&) const = default;
};

// A subject that has lesson videos; id 0 stands for all subjects.
struct VideoData {
  qint64 id = 0;
  QString title;

  bool operator==(const VideoData&) const = default;
};

// One video's details with the lesson topics it belongs to, in reply order.
struct VideoDetails {
  qint64 id = 0;
  QString title;
  QString description;  // HTML
  QString image;
  QString filename;  // the video's name for the service's player page
  qint64 commentCount = 0;
  QList<TopicEntityWithChildren> topics;

  // Written out: the list of a recursive record has no equality of its own.
  bool operator==(const VideoDetails& other) const {
    return id == other.id && title == other.title && description == other.description && image == other.image &&
           filename == other.filename && commentCount == other.commentCount &&
           std::equal(topics.cbegin(), topics.cend(), other.topics.cbegin(), other.topics.cend());
  }
};
