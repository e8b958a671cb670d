#pragma once

#include <QString>
#include <optional>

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

// One page request of the past-question videos. An empty type or an absent year is no filter.
struct PQVideoParams {
  int limit = 22;
  int offset = 0;
  QString sort = QStringLiteral("newest");
  qint64 subjectId = 0;
  QString examType;
  std::optional<int> examYear;
};
