/*
 * Publishes the open conversation's state around waits for the service. A load or send copies the
 * state and epoch_ before its co_await, and publishes an answer only if the cubit still exists and
 * no reset came in between. partner_ adds a second test for loads and direct sends: fetchMessage
 * sets it when told to clear, so a conversation has to be opened that way before its replies can
 * land. A successful send also asks ChatBloc to fetch the conversation list again.
 */
#include "features/chat/presentation/cubit/message_cubit.h"

#include <QFileInfo>
#include <QPointer>
#include <utility>

#include "features/chat/presentation/bloc/chat_bloc.h"

// An argument left as nullopt keeps the old value, so an empty list or empty string does replace
// it. loadFailure has no argument and is carried over; callers change it on the copy.
MessageInitial MessageInitial::copyWith(std::optional<QList<Message>> messages_, std::optional<bool> sending_,
                                        std::optional<bool> loading_, std::optional<QString> error_,
                                        std::optional<qint64> friendId_) const {
  MessageInitial next = *this;
  if (messages_) next.messages = std::move(*messages_);
  if (sending_) next.sending = *sending_;
  if (loading_) next.loading = *loading_;
  if (error_) next.error = std::move(*error_);
  if (friendId_) next.friendId = *friendId_;
  return next;
}

MessageCubit::MessageCubit(std::shared_ptr<GetMessages> getMessages, std::shared_ptr<SendMessage> sendMessage,
                           std::shared_ptr<SendComposedMessage> sendComposedMessage, std::shared_ptr<ChatBloc> chatBloc)
    : Cubit(MessageInitial{}),
      getMessages_(std::move(getMessages)),
      sendMessage_(std::move(sendMessage)),
      sendComposedMessage_(std::move(sendComposedMessage)),
      chatBloc_(std::move(chatBloc)) {}

// Both tests are needed: if partner 7 is opened, reset runs and 7 is opened again, the partner
// matches but the epoch has moved from 0 to 1, so the old reply is dropped.
bool MessageCubit::stillWanted(quint64 epoch, qint64 friendId) const { return epoch == epoch_ && friendId == partner_; }

QCoro::Task<> MessageCubit::fetchMessage(MessageParam param, bool clear) {
  const auto* current = std::get_if<MessageInitial>(&state());
  // While a composed message is on its way there is no conversation to load into.
  if (!current) co_return;
  MessageInitial starting = *current;
  if (clear) {
    // Set before the wait, so a reply still under way for the previous partner fails stillWanted.
    partner_ = param.friendId;
    starting = starting.copyWith(QList<Message>(), std::nullopt, std::nullopt, std::nullopt, param.friendId);
    starting.loadFailure.reset();
    publish(starting);
  }
  // The cubit may be destroyed during the wait; the guard is tested before any member is touched,
  // and the local copy of the use case keeps that object alive meanwhile.
  QPointer<MessageCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = getMessages_;
  MessageParam request{500, 0, param.friendId};
  const Result<QList<Message>> result = co_await useCase->call(std::move(request));
  if (!self || !self->stillWanted(epoch, param.friendId)) co_return;
  if (result) {
    MessageInitial loaded = starting.copyWith(*result, std::nullopt, false);
    loaded.loadFailure.reset();
    publish(std::move(loaded));
  } else {
    // The list is left as it was at the start, so a failed reload keeps its messages while a load
    // that cleared first stays empty.
    MessageInitial failed = starting.copyWith(std::nullopt, false, std::nullopt, result.error().message);
    failed.loadFailure = result.error().message;
    publish(std::move(failed));
  }
}

QCoro::Task<Result<bool>> MessageCubit::createMessage(SendMessageParams params, qint64 senderId) {
  const auto* current = std::get_if<MessageInitial>(&state());
  if (!current) co_return std::unexpected(Failure{kSendWhileComposing});
  const MessageInitial starting = *current;
  Message local;
  local.id = 0;
  local.senderUserId = senderId;
  local.message = params.message;
  local.image = params.image ? QFileInfo(*params.image).fileName() : QString();
  QList<Message> shown = starting.messages;
  shown.prepend(local);
  // A message for the conversation that is open shows at once; one for another waits for its page.
  const qint64 receiver = params.receiver_id;
  const bool ownConversation = receiver == partner_;
  if (ownConversation) publish(starting.copyWith(shown, true));

  QPointer<MessageCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = sendMessage_;
  auto chat = chatBloc_;
  Result<bool> result = co_await useCase->call(std::move(params));
  if (!self || self->epoch_ != epoch) co_return result;
  // Checked again because another conversation may have been opened during the wait. The caller
  // still gets the result, and the conversation list is still refreshed on success.
  if (ownConversation && partner_ == receiver) {
    if (result) {
      publish(starting.copyWith(shown, false));
    } else {
      // The list from before the send is published, which takes the unsent message off again.
      publish(starting.copyWith(std::nullopt, false, std::nullopt, result.error().message));
    }
  }
  if (result && chat) chat->add(FetchFriends{});
  co_return result;
}

QCoro::Task<> MessageCubit::composeMessage(SendComposedMessageParams params) {
  const MessageState previous = state();
  publish(ComposedMessageLoading{});
  QPointer<MessageCubit> self(this);
  const quint64 epoch = epoch_;
  auto useCase = sendComposedMessage_;
  auto chat = chatBloc_;
  const Result<bool> result = co_await useCase->call(std::move(params));
  // After a sign-out the reset state stands; the next member's list is not touched.
  if (!self || self->epoch_ != epoch) co_return;
  if (result) {
    publish(ComposedMessageSuccess{});
    if (chat) chat->add(FetchFriends{});
  } else {
    publish(ComposedMessageError{result.error().message});
  }
  // Follows the outcome without a wait, so fetchMessage and createMessage, which refuse to run in
  // a compose state, work again.
  publish(previous);
}

void MessageCubit::reset() {
  // Raised before publishing, so requests already waiting are outdated by the time listeners hear
  // of the first state.
  ++epoch_;
  partner_ = 0;
  publish(MessageInitial{});
}
