#pragma once

#include <memory>
#include <utility>

#include "core/usecase/usecase.h"
#include "features/study/domain/repositories/video_repository.h"

// The subjects that have lesson videos, in the service's order.
class GetVideosData : public UseCase<QList<VideoData>, NoParam> {
 public:
  explicit GetVideosData(std::shared_ptr<VideoRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<VideoData>>> call(NoParam) override { return repository_->getData(); }

 private:
  std::shared_ptr<VideoRepository> repository_;
};
