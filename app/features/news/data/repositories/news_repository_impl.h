#pragma once

#include <memory>

#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/domain/repositories/news_repository.h"

// Passes the remote calls on; asks no connectivity test, since the call's own failure says it.
class NewsRepositoryImpl : public NewsRepository {
 public:
  explicit NewsRepositoryImpl(std::shared_ptr<RemoteNewsDatasource> remote);

  QCoro::Task<Result<FormData>> getFormData() override;
  QCoro::Task<Result<NewsFull>> getPosts(std::optional<qint64> categoryId, std::optional<qint64> schoolId, int limit,
                                         int offset) override;
  QCoro::Task<Result<NewsDetails>> getDetails(qint64 id) override;

 private:
  std::shared_ptr<RemoteNewsDatasource> remote_;
};
