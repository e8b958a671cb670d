#pragma once

#include <memory>

#include "features/test/data/datasources/local_result_datasource.h"
#include "features/test/data/datasources/remote_exam_datasource.h"
#include "features/test/domain/repositories/result_upload_repository.h"

// The upload over the remote source and the local mark: a ServerException of either becomes its
// Failure; the row is marked only after the service accepted the log.
class ResultUploadRepositoryImpl : public ResultUploadRepository {
 public:
  ResultUploadRepositoryImpl(std::shared_ptr<RemoteExamDatasource> remote, std::shared_ptr<LocalResultDatasource> local)
      : remote_(std::move(remote)), local_(std::move(local)) {}

  QCoro::Task<Result<bool>> sendResultOnline(ExamLogEntity log) override;

 private:
  std::shared_ptr<RemoteExamDatasource> remote_;
  std::shared_ptr<LocalResultDatasource> local_;
};
