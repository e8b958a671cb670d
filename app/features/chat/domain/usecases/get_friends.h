/*
 * Forwards to the repository's getFriends and returns its result unchanged. It takes no input,
 * because the request's token identifies the member.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/chat/domain/repositories/chat_repository.h"

// Loads the member's conversation list.
class GetFriends : public UseCase<QList<Friend>, NoParam> {
 public:
  explicit GetFriends(std::shared_ptr<ChatRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<Friend>>> call(NoParam) override { return repository_->getFriends(); }

 private:
  std::shared_ptr<ChatRepository> repository_;
};
