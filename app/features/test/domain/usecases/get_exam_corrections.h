#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/test/domain/repositories/exam_repository.h"

// The log id of the exam to correct.
struct GetExamCorrectionsParams {
  qint64 id = 0;
};

// One finished exam with its questions in the order they were sat.
class GetExamCorrections : public UseCase<ExamCorrection, GetExamCorrectionsParams> {
 public:
  explicit GetExamCorrections(std::shared_ptr<ExamRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<ExamCorrection>> call(GetExamCorrectionsParams params) override {
    return repository_->getExamCorrections(params.id);
  }

 private:
  std::shared_ptr<ExamRepository> repository_;
};
