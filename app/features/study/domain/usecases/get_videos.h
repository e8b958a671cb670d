#pragma once

#include <memory>
#include <utility>

#include "core/usecase/usecase.h"
#include "features/study/domain/entities/video_params.h"
#include "features/study/domain/repositories/video_repository.h"

// One page of lesson videos; the page size is always 22, whatever the caller's limit.
class GetVideos : public UseCase<QList<Video>, VideoParams> {
 public:
  static constexpr int kPageSize = 22;

  explicit GetVideos(std::shared_ptr<VideoRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<Video>>> call(VideoParams params) override {
    return repository_->getVideos(kPageSize, params.offset, std::move(params.sort), params.subjectId);
  }

 private:
  std::shared_ptr<VideoRepository> repository_;
};
