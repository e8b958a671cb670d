/*
 * Forwards one video id to the shared repository and returns its task unchanged, failure included.
 */
#pragma once

#include <memory>
#include <utility>

#include "core/usecase/usecase.h"
#include "features/study/domain/entities/video_params.h"
#include "features/study/domain/repositories/video_repository.h"

// One video's details.
class GetVideo : public UseCase<VideoDetails, VideoDetailsParams> {
 public:
  explicit GetVideo(std::shared_ptr<VideoRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<VideoDetails>> call(VideoDetailsParams params) override {
    // The params are this call's own copy, so the id can be moved out of them.
    return repository_->getVideo(std::move(params.id));
  }

 private:
  std::shared_ptr<VideoRepository> repository_;
};
