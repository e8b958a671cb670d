#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/result_upload_repository.h"

// The finished exam to send.
struct SendResultOnlineParams {
  ExamLogEntity log;
};

// Sends one exam log to the online ranking and marks it as sent.
class SendResultOnline : public UseCase<bool, SendResultOnlineParams> {
 public:
  explicit SendResultOnline(std::shared_ptr<ResultUploadRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<bool>> call(SendResultOnlineParams params) override {
    return repository_->sendResultOnline(std::move(params.log));
  }

 private:
  std::shared_ptr<ResultUploadRepository> repository_;
};
