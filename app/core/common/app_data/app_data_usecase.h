/*
 * Hands each request for the start-up list straight to the shared repository, adding no caching,
 * checks or error mapping, so the repository's Result reaches the caller unchanged.
 */
#pragma once

#include <QList>
#include <memory>

#include "core/common/app_data/app_data_repository.h"
#include "core/usecase/usecase.h"

// The start-up data list, as the repository gives it.
class AppDataUsecase : public UseCase<QList<AppData>, NoParam> {
 public:
  explicit AppDataUsecase(std::shared_ptr<AppDataRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<AppData>>> call(NoParam) override { return repository_->getAppData(); }

 private:
  std::shared_ptr<AppDataRepository> repository_;
};
