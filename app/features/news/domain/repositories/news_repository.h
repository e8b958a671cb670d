/*
 * Sets the interface through which the news use cases load data, so that they depend on neither
 * the data source nor its JSON.
 */
#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <optional>

#include "core/error/failure.h"
#include "features/news/domain/entities/news.h"

// News and the filter lists as failure-or-value results.
class NewsRepository {
 public:
  virtual ~NewsRepository() = default;
  virtual QCoro::Task<Result<FormData>> getFormData() = 0;
  // An unset id means no narrowing by it.
  virtual QCoro::Task<Result<NewsFull>> getPosts(std::optional<qint64> categoryId, std::optional<qint64> schoolId,
                                                 int limit, int offset) = 0;
  virtual QCoro::Task<Result<NewsDetails>> getDetails(qint64 id) = 0;
};
