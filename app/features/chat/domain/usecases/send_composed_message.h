#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/chat/domain/repositories/chat_repository.h"

// A message to a member picked from the contact list (or a fixed addressee).
struct SendComposedMessageParams {
  QString message;
  qint64 user_id = 0;
  bool operator==(const SendComposedMessageParams&) const = default;
};

// Writes to a member without opening the conversation.
class SendComposedMessage : public UseCase<bool, SendComposedMessageParams> {
 public:
  explicit SendComposedMessage(std::shared_ptr<ChatRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(SendComposedMessageParams params) override {
    return repository_->sendComposedMessage(std::move(params.message), params.user_id);
  }

 private:
  std::shared_ptr<ChatRepository> repository_;
};
