#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/exam_repository.h"

// The log id to read; 0 means the newest log.
struct GetExamLogParams {
  qint64 id = 0;
};

// One exam log with its subject rows and the challenge points.
class GetExamLog : public UseCase<ExamLogEntity, GetExamLogParams> {
 public:
  explicit GetExamLog(std::shared_ptr<ExamRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<ExamLogEntity>> call(GetExamLogParams params) override {
    return repository_->getExamLog(params.id);
  }

 private:
  std::shared_ptr<ExamRepository> repository_;
};
