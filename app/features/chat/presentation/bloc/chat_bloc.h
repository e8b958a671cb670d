#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "core/state/bloc.h"
#include "features/chat/domain/usecases/get_contacts.h"
#include "features/chat/domain/usecases/get_friends.h"

// Events.
struct FetchFriends {
  bool operator==(const FetchFriends&) const = default;
};
struct FetchContacts {
  bool operator==(const FetchContacts&) const = default;
};
using ChatEvent = std::variant<FetchFriends, FetchContacts>;

// States: the conversation list's and the contact list's share the one stream.
struct ChatFriendLoading {
  bool operator==(const ChatFriendLoading&) const = default;
};
struct ChatFriendLoaded {
  // In the service's order.
  QList<Friend> friends;
  bool operator==(const ChatFriendLoaded&) const = default;
};
struct ChatFriendError {
  QString message;
  bool operator==(const ChatFriendError&) const = default;
};
struct ChatContactLoading {
  bool operator==(const ChatContactLoading&) const = default;
};
struct ChatContactLoaded {
  // By user name, without regard to case.
  QList<UserContact> contacts;
  bool operator==(const ChatContactLoaded&) const = default;
};
struct ChatContactError {
  bool operator==(const ChatContactError&) const = default;
};
using ChatState = std::variant<ChatFriendLoading, ChatFriendLoaded, ChatFriendError, ChatContactLoading,
                               ChatContactLoaded, ChatContactError>;

// The member's conversation list and, on request, the contact list of the compose sheet; one
// app-wide instance.
class ChatBloc : public Bloc<ChatEvent, ChatState> {
 public:
  ChatBloc(std::shared_ptr<GetContacts> getContacts, std::shared_ptr<GetFriends> getFriends);

  // Back to the first state at sign-out; replies to requests started before are dropped.
  void reset();

 private:
  // Which requests are still wanted; shared with handlers that may outlive the holder.
  struct Requests {
    quint64 friends = 0;
    quint64 contacts = 0;
  };
  std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
};
