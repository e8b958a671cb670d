/*
 * Uploads an exam log, then marks its row locally; a failed upload skips the mark.
 */
#include "features/test/data/repositories/result_upload_repository_impl.h"

#include "core/error/server_exception.h"

QCoro::Task<Result<bool>> ResultUploadRepositoryImpl::sendResultOnline(ExamLogEntity log) {
  std::shared_ptr<RemoteExamDatasource> remote = remote_;
  std::shared_ptr<LocalResultDatasource> local = local_;
  // Read first, because the log is moved into the upload before the mark needs its id.
  const qint64 id = log.id;
  std::optional<Failure> failure;
  try {
    co_await remote->sendResultOnline(std::move(log));
    co_await local->setOnline(id);
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  }
  if (failure) co_return std::unexpected(std::move(*failure));
  co_return true;
}
