#pragma once

#include <QString>

// One page of lesson videos: `subjectId` 0 for all subjects, `sort` the order's service value.
struct VideoParams {
  int limit = 22;
  int offset = 0;
  int subjectId = 0;
  QString sort;

  bool operator==(const VideoParams&) const = default;
};

struct VideoDetailsParams {
  QString id;

  bool operator==(const VideoDetailsParams&) const = default;
};
