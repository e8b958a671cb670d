#pragma once

// Private messages over real parts: the fake service on loopback, the session store in a
// temporary folder (through the sign-in tests' fixture), and the real data source, repository
// and use cases. Use cases can be held after their reply has arrived, so a test decides the
// order in which overlapping replies land.

#include <QTemporaryDir>
#include <deque>
#include <memory>

#include "../auth/auth_fixture.h"
#include "core/apis/member_chat_account.h"
#include "core/common/model/friend_stat.h"
#include "features/chat/data/datasources/remote_chat_data_source_impl.h"
#include "features/chat/data/models/f_friend_model.h"
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/cubit/message_cubit.h"
#include "support/gate.h"

// A real use case whose calls, while `holding`, wait after the service's reply until the test
// opens their gate.
template <class U, class S, class P>
class Held : public U {
 public:
  using U::U;

  QCoro::Task<Result<S>> call(P params) override {
    std::shared_ptr<Gate> gate;
    if (holding) gates.push_back(gate = std::make_shared<Gate>());
    QCoro::Task<Result<S>> reply = U::call(std::move(params));
    Result<S> result = co_await std::move(reply);
    if (gate) co_await gate->wait();
    co_return result;
  }

  bool holding = false;
  std::deque<std::shared_ptr<Gate>> gates;
};

using HeldGetFriends = Held<GetFriends, QList<Friend>, NoParam>;
using HeldGetMessages = Held<GetMessages, QList<Message>, MessageParam>;
using HeldSendComposedMessage = Held<SendComposedMessage, bool, SendComposedMessageParams>;

// A member object as the service sends it.
inline std::string member(int id, const std::string& name) {
  return R"({"id":)" + std::to_string(id) + R"(,"user_id":)" + std::to_string(id) + R"(,"first_name":")" + name +
         R"(","last_name":"Eze","display_name":")" + name + R"(","username":")" + name + R"(","image":""})";
}

// A conversation-list row with the partner `id`.
inline std::string friendRow(int id, const std::string& status = R"("read")") {
  return R"({"id":)" + std::to_string(id) + R"(,"sender_user_id":70,"receiver_user_id":)" + std::to_string(id) +
         R"(,"status":)" + status + R"(,"message":"Hello","sender_user":)" + member(70, "ada") +
         R"(,"receiver_user":)" + member(id, "m" + std::to_string(id)) + R"(,"friend":)" +
         member(id, "m" + std::to_string(id)) + R"(,"latest_sent_date":1700000000})";
}

// A message row of the service.
inline std::string messageRow(int id, int sender, const std::string& text, const std::string& image = "null") {
  return R"({"id":)" + std::to_string(id) + R"(,"sender_user_id":)" + std::to_string(sender) +
         R"(,"receiver_user_id":70,"message":")" + text +
         R"(","parent_id":null,"message_key":null,"image_url":null,)"
         R"("image":)" +
         image + R"(,"status":"read","is_system":0,"sent_date":1700000000,"name":null})";
}

inline std::string listReply(const std::vector<std::string>& rows) {
  std::string joined;
  for (const auto& row : rows) joined += (joined.empty() ? "" : ",") + row;
  return R"({"status":1,"message":"ok","data":[)" + joined + "]}";
}

struct ChatFixture : AuthFixture {
  std::shared_ptr<RemoteChatDataSource> remote =
      std::make_shared<RemoteChatDataSourceImpl>(session, std::shared_ptr<ConnectionChecker>());
  std::shared_ptr<ChatRepository> chatRepository = std::make_shared<ChatRepositoryImpl>(remote);
  std::shared_ptr<HeldGetFriends> getFriends = std::make_shared<HeldGetFriends>(chatRepository);
  std::shared_ptr<HeldGetMessages> getMessages = std::make_shared<HeldGetMessages>(chatRepository);
  std::shared_ptr<HeldSendComposedMessage> compose = std::make_shared<HeldSendComposedMessage>(chatRepository);
  std::shared_ptr<ChatBloc> chat =
      std::make_shared<ChatBloc>(std::make_shared<GetContacts>(chatRepository), getFriends);
  std::shared_ptr<MessageCubit> messages =
      std::make_shared<MessageCubit>(getMessages, std::make_shared<SendMessage>(chatRepository), compose, chat);
  std::shared_ptr<SignOutResets> resets = std::make_shared<SignOutResets>();

  ChatFixture() {
    // As the wiring registers them.
    resets->add(chat.get(), [holder = chat.get()] { holder->reset(); });
    resets->add(messages.get(), [holder = messages.get()] { holder->reset(); });
  }
};
