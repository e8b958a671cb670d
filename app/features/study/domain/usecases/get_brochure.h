/*
 * Hands the request straight to the shared repository and returns its task as it is, so a failure
 * reaches the caller unchanged; the parameter carries nothing and is ignored.
 */
#pragma once

#include <memory>
#include <utility>

#include "core/usecase/usecase.h"
#include "features/study/domain/entities/brochure_params.h"
#include "features/study/domain/repositories/brochure_syllabus_repository.h"

// The admission brochure of the three categories.
class GetBrochure : public UseCase<Brochure, NoParam> {
 public:
  explicit GetBrochure(std::shared_ptr<BrochureSyllabusRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<Brochure>> call([[maybe_unused]] NoParam params) override { return repository_->getBrochure(); }

 private:
  std::shared_ptr<BrochureSyllabusRepository> repository_;
};
