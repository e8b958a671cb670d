/*
 * Spreads the params over the repository's positional arguments, in the order category slug,
 * faculty id, course id, and returns its task untouched. No field is checked here, so an unknown
 * id is the repository's to answer.
 */
#pragma once

#include <memory>
#include <utility>

#include "core/usecase/usecase.h"
#include "features/study/domain/entities/brochure_params.h"
#include "features/study/domain/repositories/brochure_syllabus_repository.h"

// The HTML page of one course.
class GetBrochureDetails : public UseCase<QString, BrochureDetailsParams> {
 public:
  explicit GetBrochureDetails(std::shared_ptr<BrochureSyllabusRepository> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<Result<QString>> call(BrochureDetailsParams params) override {
    return repository_->getBrochureDetail(params.categorySlug, params.facultyId, params.courseId);
  }

 private:
  std::shared_ptr<BrochureSyllabusRepository> repository_;
};
