#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/news/domain/repositories/news_repository.h"

// The news categories, schools and question categories the filter sheets offer.
class GetFormData : public UseCase<FormData, NoParam> {
 public:
  explicit GetFormData(std::shared_ptr<NewsRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<FormData>> call(NoParam) override { return repository_->getFormData(); }

 private:
  std::shared_ptr<NewsRepository> repository_;
};
