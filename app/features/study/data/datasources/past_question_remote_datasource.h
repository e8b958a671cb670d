#pragma once

#include <QCoroTask>

#include "features/study/domain/entities/past_question.h"
#include "features/study/domain/entities/past_question_video.h"

// The service's side of the past questions: the filter lists of the past-question videos.
class PastQuestionRemoteDatasource {
 public:
  virtual ~PastQuestionRemoteDatasource() = default;
  // Raises ServerException.
  virtual QCoro::Task<VideoFilter> getFilters() = 0;
  // One page of the past-question videos; `limit` and `sort` are always 22 and "newest".
  virtual QCoro::Task<QList<PastQuestionVideo>> getVideos(int limit, int offset, QString sort, qint64 subjectId,
                                                          QString examType, std::optional<int> examYear) = 0;
};
