/*
 * Forwards to the repository's getContacts and returns its result unchanged. It takes no input,
 * because the data source reads the member id from the stored user.
 */
#pragma once

#include <memory>

#include "core/usecase/usecase.h"
#include "features/chat/domain/repositories/chat_repository.h"

// Loads the members the signed-in member may write to.
class GetContacts : public UseCase<QList<UserContact>, NoParam> {
 public:
  explicit GetContacts(std::shared_ptr<ChatRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<UserContact>>> call(NoParam) override { return repository_->getContacts(); }

 private:
  std::shared_ptr<ChatRepository> repository_;
};
