#pragma once

#include <QCoroTask>

#include "features/study/domain/entities/past_question.h"

// The service's side of the past questions: the filter lists of the past-question videos.
class PastQuestionRemoteDatasource {
 public:
  virtual ~PastQuestionRemoteDatasource() = default;
  // Raises ServerException.
  virtual QCoro::Task<VideoFilter> getFilters() = 0;
};
