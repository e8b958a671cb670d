#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/study/domain/repositories/past_question_repository.h"

// The option lists of the past-question videos, from the service.
class GetVideoFilters : public UseCase<VideoFilter, NoParam> {
 public:
  explicit GetVideoFilters(std::shared_ptr<PastQuestionRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<VideoFilter>> call(NoParam) override { return repository_->getVideoFilter(); }

 private:
  std::shared_ptr<PastQuestionRepository> repository_;
};
