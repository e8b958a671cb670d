/*
 * Passes the request on to the shared repository and returns its task unchanged; no list is kept
 * here, so each call asks the repository again.
 */
#pragma once

#include <memory>
#include <utility>

#include "core/usecase/usecase.h"
#include "features/study/domain/repositories/novel_repository.h"

// The novels with every chapter.
class GetNovels : public UseCase<QList<novels::Novel>, NoParam> {
 public:
  explicit GetNovels(std::shared_ptr<NovelRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<novels::Novel>>> call([[maybe_unused]] NoParam params) override {
    return repository_->getNovels();
  }

 private:
  std::shared_ptr<NovelRepository> repository_;
};
