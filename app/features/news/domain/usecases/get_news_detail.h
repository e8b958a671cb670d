/*
 * Loads one post by its id, handing the call straight to the repository.
 */
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/news/domain/repositories/news_repository.h"

struct NewDetailsParams {
  // No check is made here: the default 0 would be requested like any other id, so callers must set
  // it.
  qint64 id = 0;
};

// The full text of one post.
class GetNewsDetail : public UseCase<NewsDetails, NewDetailsParams> {
 public:
  explicit GetNewsDetail(std::shared_ptr<NewsRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<NewsDetails>> call(NewDetailsParams params) override { return repository_->getDetails(params.id); }

 private:
  std::shared_ptr<NewsRepository> repository_;
};
