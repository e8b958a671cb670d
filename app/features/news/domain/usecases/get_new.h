#pragma once

#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/news/domain/repositories/news_repository.h"

// One page of posts, narrowed to a category and a school when they are given and above 0.
struct NewParams {
  int limit = 22;
  int offset = 0;
  std::optional<qint64> categoryId;
  std::optional<qint64> schoolId;
};

class GetNew : public UseCase<NewsFull, NewParams> {
 public:
  explicit GetNew(std::shared_ptr<NewsRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<NewsFull>> call(NewParams params) override {
    return repository_->getPosts(params.categoryId, params.schoolId, params.limit, params.offset);
  }

 private:
  std::shared_ptr<NewsRepository> repository_;
};
