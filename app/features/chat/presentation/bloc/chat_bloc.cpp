#include "features/chat/presentation/bloc/chat_bloc.h"

#include <algorithm>
#include <utility>

ChatBloc::ChatBloc(std::shared_ptr<GetContacts> getContacts, std::shared_ptr<GetFriends> getFriends)
    : Bloc(ChatFriendLoading{}) {
  on<FetchFriends>([this, useCase = std::move(getFriends)](FetchFriends, Emitter publish) -> QCoro::Task<> {
    auto get = useCase;
    auto requests = requests_;
    // Read before the first wait, while the holder is certainly alive: a shown list stays on
    // screen until the new one arrives.
    if (!std::holds_alternative<ChatFriendLoaded>(state())) publish(ChatFriendLoading{});
    const quint64 mine = ++requests->friends;
    const Result<QList<Friend>> result = co_await get->call(NoParam{});
    // Only the latest request speaks: an older list must not replace a newer one.
    if (requests->friends != mine) co_return;
    if (result) {
      publish(ChatFriendLoaded{*result});
    } else {
      publish(ChatFriendError{result.error().message});
    }
  });
  on<FetchContacts>([this, useCase = std::move(getContacts)](FetchContacts, Emitter publish) -> QCoro::Task<> {
    auto get = useCase;
    auto requests = requests_;
    publish(ChatContactLoading{});
    const quint64 mine = ++requests->contacts;
    const Result<QList<UserContact>> result = co_await get->call(NoParam{});
    if (requests->contacts != mine) co_return;
    if (!result) {
      publish(ChatContactError{});
      co_return;
    }
    QList<UserContact> contacts = *result;
    // Lower-cased, compared by code units: the order does not depend on the machine's locale.
    std::stable_sort(contacts.begin(), contacts.end(), [](const UserContact& a, const UserContact& b) {
      return a.username.toLower() < b.username.toLower();
    });
    publish(ChatContactLoaded{std::move(contacts)});
  });
}

void ChatBloc::reset() {
  ++requests_->friends;
  ++requests_->contacts;
  publish(ChatFriendLoading{});
}
