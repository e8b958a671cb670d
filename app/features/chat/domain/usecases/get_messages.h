#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/chat/domain/repositories/chat_repository.h"

// Which conversation to load, and which part of it.
struct MessageParam {
  qint64 limit = 500;
  qint64 offset = 0;
  // The conversation partner's member id.
  qint64 friendId = 0;
  bool operator==(const MessageParam&) const = default;
};

// Loads one conversation, newest message first.
class GetMessages : public UseCase<QList<Message>, MessageParam> {
 public:
  explicit GetMessages(std::shared_ptr<ChatRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<Message>>> call(MessageParam params) override {
    return repository_->getMessages(params.friendId, params.limit, params.offset);
  }

 private:
  std::shared_ptr<ChatRepository> repository_;
};
