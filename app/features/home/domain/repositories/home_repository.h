/*
 * Lets callers ask for the home feed as a Result, whichever class supplies it.
 */
#pragma once

#include <QCoroTask>

#include "core/error/failure.h"
#include "features/home/domain/entities/home_feed.h"

class HomeRepository {
 public:
  virtual ~HomeRepository() = default;
  virtual QCoro::Task<Result<HomeFeed>> getHomeFeeds() = 0;
};
