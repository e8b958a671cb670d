#pragma once

#include <QString>

// One past-question video as the video list shows it.
struct PastQuestionVideo {
  qint64 id = 0;
  QString title;
  QString slug;
  QString description;
  QString videoCode;
  QString imageUrl;
  qint64 commentCount = 0;

  bool operator==(const PastQuestionVideo&) const = default;
};
