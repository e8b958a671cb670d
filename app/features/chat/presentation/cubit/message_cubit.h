#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/chat/domain/usecases/get_messages.h"
#include "features/chat/domain/usecases/send_composed_message.h"
#include "features/chat/domain/usecases/send_message.h"

class ChatBloc;

// The open conversation: its messages (newest first) and whether the newest is being sent.
struct MessageInitial {
  QList<Message> messages;
  bool sending = false;
  // Neither is shown by any view; they take no part in equality.
  bool loading = false;
  QString error;
  // The partner whose conversation this is: a reply for anyone else never lands here.
  qint64 friendId = 0;
  // Why the latest load of the conversation failed; none once one succeeds. The page shows it in
  // place of an empty conversation, so it takes part in equality.
  std::optional<QString> loadFailure;

  MessageInitial copyWith(std::optional<QList<Message>> messages = std::nullopt,
                          std::optional<bool> sending = std::nullopt, std::optional<bool> loading = std::nullopt,
                          std::optional<QString> error = std::nullopt,
                          std::optional<qint64> friendId = std::nullopt) const;

  bool operator==(const MessageInitial& other) const {
    return messages == other.messages && sending == other.sending && friendId == other.friendId &&
           loadFailure == other.loadFailure;
  }
};
struct ComposedMessageLoading {
  bool operator==(const ComposedMessageLoading&) const = default;
};
struct ComposedMessageSuccess {
  bool operator==(const ComposedMessageSuccess&) const = default;
};
struct ComposedMessageError {
  QString message;
  bool operator==(const ComposedMessageError&) const = default;
};
using MessageState = std::variant<MessageInitial, ComposedMessageLoading, ComposedMessageSuccess, ComposedMessageError>;

// The text a send gets while a composed message is on its way: nothing was sent.
inline const QString kSendWhileComposing = QStringLiteral("Please wait: another message is still being sent");

// The messages of the conversation that is open, a sent message shown before the service has
// answered, and the progress of a composed message; one app-wide instance.
class MessageCubit : public Cubit<MessageState> {
 public:
  MessageCubit(std::shared_ptr<GetMessages> getMessages, std::shared_ptr<SendMessage> sendMessage,
               std::shared_ptr<SendComposedMessage> sendComposedMessage, std::shared_ptr<ChatBloc> chatBloc);

  // Loads the conversation with `param.friendId` (500 messages from the newest); `clear` empties
  // the list first and makes that partner's conversation the open one. Completes once the
  // outcome is published; a reply for a conversation no longer open publishes nothing.
  QCoro::Task<> fetchMessage(MessageParam param, bool clear);
  // Shows the message at once, sends it and publishes the outcome. Returns that outcome: true, or
  // the failure's text (a send refused while a composed message is on its way included), so the
  // page can keep the member's text.
  QCoro::Task<Result<bool>> createMessage(SendMessageParams params, qint64 senderId);
  // Loading, then success or error, then the state from before.
  QCoro::Task<> composeMessage(SendComposedMessageParams params);

  // Back to the first state at sign-out; replies to requests started before are dropped.
  void reset();

 private:
  // Whether a reply for `friendId`, to a request started in `epoch`, still belongs here.
  bool stillWanted(quint64 epoch, qint64 friendId) const;

  std::shared_ptr<GetMessages> getMessages_;
  std::shared_ptr<SendMessage> sendMessage_;
  std::shared_ptr<SendComposedMessage> sendComposedMessage_;
  std::shared_ptr<ChatBloc> chatBloc_;
  // Counts resets: a request started under an older count belongs to a member who has left.
  quint64 epoch_ = 0;
  // The partner of the open conversation.
  qint64 partner_ = 0;
};
