#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/chat/domain/repositories/chat_repository.h"

// A message to the partner of an open conversation, with an optional local picture file.
struct SendMessageParams {
  QString message;
  qint64 receiver_id = 0;
  std::optional<QString> image;
  bool operator==(const SendMessageParams&) const = default;
};

// Sends a message in a conversation.
class SendMessage : public UseCase<bool, SendMessageParams> {
 public:
  explicit SendMessage(std::shared_ptr<ChatRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<bool>> call(SendMessageParams params) override {
    return repository_->sendMessage(std::move(params.image), std::move(params.message), params.receiver_id);
  }

 private:
  std::shared_ptr<ChatRepository> repository_;
};
