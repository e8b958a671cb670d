#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/exam_repository.h"

// Whose logs to list; none lists everybody's.
struct GetExamHistoryParams {
  std::optional<qint64> systemUserId;
};

// Every exam log, newest first, with its subject rows and system user.
class GetExamHistory : public UseCase<QList<ExamLogEntity>, GetExamHistoryParams> {
 public:
  explicit GetExamHistory(std::shared_ptr<ExamRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QList<ExamLogEntity>>> call(GetExamHistoryParams params) override {
    return repository_->getExamHistory(params.systemUserId);
  }

 private:
  std::shared_ptr<ExamRepository> repository_;
};
