#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <optional>

#include "features/news/domain/entities/news.h"

// The news calls of the service; each raises ServerException on failure.
class RemoteNewsDatasource {
 public:
  virtual ~RemoteNewsDatasource() = default;
  virtual QCoro::Task<FormData> getFormData() = 0;
  virtual QCoro::Task<NewsFull> getPosts(std::optional<qint64> categoryId, std::optional<qint64> schoolId, int limit,
                                         int offset) = 0;
  virtual QCoro::Task<NewsDetails> getDetails(qint64 id) = 0;
};

// Public calls: no token, the envelope test, "Unexpected Error " and the error's text otherwise.
class RemoteNewsDatasourceImpl : public RemoteNewsDatasource {
 public:
  QCoro::Task<FormData> getFormData() override;
  QCoro::Task<NewsFull> getPosts(std::optional<qint64> categoryId, std::optional<qint64> schoolId, int limit,
                                 int offset) override;
  QCoro::Task<NewsDetails> getDetails(qint64 id) override;
};
