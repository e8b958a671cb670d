#pragma once

#include <QCoroTask>
#include <memory>

#include "features/home/domain/entities/home_feed.h"

class AuthUserDataLocalSource;

class HomeRemoteDataSource {
 public:
  virtual ~HomeRemoteDataSource() = default;
  // Throws ServerException: the service's refusal, "No internet connection", or "Opps, something
  // went wrong" for anything else.
  virtual QCoro::Task<HomeFeed> getHomeFeeds() = 0;
};

// GET "/api/desktop-home-feeds", public (no headers), `keyword` = the stored member's id when a
// member is stored; the HTTP status is not examined, only a "status" of 0 refuses.
class HomeRemoteDataSourceImpl : public HomeRemoteDataSource {
 public:
  explicit HomeRemoteDataSourceImpl(std::shared_ptr<AuthUserDataLocalSource> session);
  QCoro::Task<HomeFeed> getHomeFeeds() override;

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
};
