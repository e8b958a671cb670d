#pragma once

#include <QCoroTask>

#include "core/error/failure.h"
#include "features/test/domain/entities/exam_log_entity.h"

// Sending a finished exam to the online ranking and remembering that it went.
class ResultUploadRepository {
 public:
  virtual ~ResultUploadRepository() = default;
  // Uploads the log, then marks its row as submitted; true, or the failure with its message.
  virtual QCoro::Task<Result<bool>> sendResultOnline(ExamLogEntity log) = 0;
};
