/*
 * Use case without parameters that forwards to the repository's feed request and adds no step of
 * its own, so the caller gets the repository's Result as it is.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/home/domain/repositories/home_repository.h"

class GetHomePageFeed : public UseCase<HomeFeed, NoParam> {
 public:
  explicit GetHomePageFeed(std::shared_ptr<HomeRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<HomeFeed>> call(NoParam) override { return repository_->getHomeFeeds(); }

 private:
  std::shared_ptr<HomeRepository> repository_;
};
