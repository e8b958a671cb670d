#pragma once

#include <QCoroTask>

#include "features/test/domain/entities/exam_log_entity.h"

// The service side of the exam log: sending a finished exam to the online ranking.
class RemoteExamDatasource {
 public:
  virtual ~RemoteExamDatasource() = default;
  // Posts the log as the member; true on HTTP 200, else raises ServerException (status 400).
  virtual QCoro::Task<bool> sendResultOnline(ExamLogEntity log) = 0;
};
