/*
 * Takes the subject id out of the params and returns the repository's task directly; nothing is
 * kept between calls, so asking one subject twice reaches the repository twice.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/study/domain/repositories/past_question_repository.h"

// The years and topics a subject offers to the past-question filter.
class GetFilterOptions : public UseCase<FilterOptions, FilterOptionParams> {
 public:
  explicit GetFilterOptions(std::shared_ptr<PastQuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<FilterOptions>> call(FilterOptionParams params) override {
    return repository_->getFilterOptions(params.subjectId);
  }

 private:
  std::shared_ptr<PastQuestionRepository> repository_;
};
