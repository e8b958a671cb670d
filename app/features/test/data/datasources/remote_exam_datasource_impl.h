#pragma once

#include <QByteArray>

#include "core/json/json_reader.h"
#include "features/test/data/datasources/remote_exam_datasource.h"

// Sends a logged exam to "/api/classroom/exam-completed" with the member's token.
class RemoteExamDatasourceImpl : public RemoteExamDatasource {
 public:
  QCoro::Task<bool> sendResultOnline(ExamLogEntity log) override;

  // The request body the service expects. Three members hold JSON texts of their own, so their
  // content is encoded twice; the service reads them that way. Throws std::runtime_error when
  // the log's lists cannot be read.
  static Json uploadBody(const ExamLogEntity& log);
};
