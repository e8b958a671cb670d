#pragma once

// A real use case that counts its calls still on their way. The holders take each answer in
// before the count drops back, so no calls on their way means every state has been published.

#include <memory>
#include <utility>

#include "features/comment/domain/repositories/comment_repository.h"

template <class UseCaseType, class Params, class Value>
class Counted : public UseCaseType {
 public:
  Counted(std::shared_ptr<CommentRepository> repository, int* pending)
      : UseCaseType(std::move(repository)), pending_(pending) {}
  QCoro::Task<Result<Value>> call(Params params) override {
    ++*pending_;
    Result<Value> result = co_await UseCaseType::call(std::move(params));
    --*pending_;
    co_return result;
  }

 private:
  int* pending_;
};
