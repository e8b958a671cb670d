/*
 * Passes the examination type and the subject id, in that order, to the shared repository and
 * returns its task unchanged. Neither value is checked here, and a failure goes to the caller as
 * it came.
 */
#pragma once

#include <memory>
#include <utility>

#include "core/usecase/usecase.h"
#include "features/study/domain/entities/brochure_params.h"
#include "features/study/domain/repositories/brochure_syllabus_repository.h"

// The syllabus HTML of one subject for one examination.
class GetSyllabusDetails : public UseCase<QString, SyllabusDetailsParams> {
 public:
  explicit GetSyllabusDetails(std::shared_ptr<BrochureSyllabusRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(SyllabusDetailsParams params) override {
    return repository_->getSyllabusDetail(params.examType, params.subjectId);
  }

 private:
  std::shared_ptr<BrochureSyllabusRepository> repository_;
};
