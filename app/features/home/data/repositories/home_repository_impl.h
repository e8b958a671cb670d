#pragma once

#include <memory>

#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/domain/repositories/home_repository.h"

// Passes the call on without a connectivity test (the client's socket failure says offline); a
// ServerException becomes a Failure.
class HomeRepositoryImpl : public HomeRepository {
 public:
  explicit HomeRepositoryImpl(std::shared_ptr<HomeRemoteDataSource> remote) : remote_(std::move(remote)) {}
  QCoro::Task<Result<HomeFeed>> getHomeFeeds() override;

 private:
  std::shared_ptr<HomeRemoteDataSource> remote_;
};
