// The two chat holders as the pages drive them, against the fake service: the states each
// publishes in order, for the reloads, a send with and without success, a compose, replies that
// land late for a conversation no longer open or for an older request, and a sign-out in the
// middle of a load.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "chat_fixture.h"
#include "support/real_picture.h"

namespace chat_holders_test {

// Turns a chat state into one line of text, so a script can list its expected states as plain
// strings. Friends 1 and 2 loaded give "FriendLoaded 1,2", ids in the order the state holds them.
// The scripts compare these strings exactly, so a change of wording here means changing their
// expected lists too.
QString describe(const ChatState& state) {
  return std::visit(
      [](const auto& s) -> QString {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, ChatFriendLoading>) return "FriendLoading";
        if constexpr (std::is_same_v<T, ChatFriendError>) return "FriendError " + s.message;
        if constexpr (std::is_same_v<T, ChatContactLoading>) return "ContactLoading";
        // The error text is left out here, unlike for ChatFriendError, so a script can't tell two
        // contact errors apart.
        if constexpr (std::is_same_v<T, ChatContactError>) return "ContactError";
        if constexpr (std::is_same_v<T, ChatFriendLoaded>) {
          QStringList ids;
          for (const Friend& f : s.friends) ids << QString::number(f.id);
          return "FriendLoaded " + ids.join(',');
        }
        if constexpr (std::is_same_v<T, ChatContactLoaded>) {
          QStringList names;
          for (const UserContact& c : s.contacts) names << c.username;
          return "ContactLoaded " + names.join(',');
        }
      },
      state);
}

// Does the same for the message holder. Loading and error take no part in the equality of
// MessageInitial, but the error is written out here, so the scripts do check it.
QString describe(const MessageState& state) {
  return std::visit(
      [](const auto& s) -> QString {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, ComposedMessageLoading>) return "ComposeLoading";
        if constexpr (std::is_same_v<T, ComposedMessageSuccess>) return "ComposeSuccess";
        if constexpr (std::is_same_v<T, ComposedMessageError>) return "ComposeError " + s.message;
        if constexpr (std::is_same_v<T, MessageInitial>) {
          QStringList rows;
          for (const Message& m : s.messages) {
            // Id, sender and text: the service's row gives "5:7:Hello", a local copy not yet known
            // to the service "0:70:Hi". The text is filled in last, so a percent sign in it is not
            // taken for a placeholder.
            rows << QStringLiteral("%1:%2:%3").arg(m.id).arg(m.senderUserId).arg(m.message);
            if (m.image && !m.image->isEmpty()) rows.back() += ":" + *m.image;
          }
          // The three strings go into one arg call, which replaces %2 to %4 in a single pass;
          // chained calls would also replace markers that stand in a message's text. An open
          // conversation without rows gives "With 7 []", a reset holder "With 0 []".
          return QStringLiteral("With %1 [%2]%3%4")
              .arg(s.friendId)
              .arg(rows.join(','), s.sending ? " sending" : "", s.error.isEmpty() ? "" : " error " + s.error);
        }
      },
      state);
}

// The pages' moves, each awaited as a page would, or left running where it is held.
struct Pages {
  // Must stay the first member: the two logs below are initialised from it, in the order of
  // declaration.
  ChatFixture& f;
  StateLog<ChatBloc> chatLog{*f.chat};
  StateLog<MessageCubit> messageLog{*f.messages};
  std::vector<std::string> outcomes;

  // Polls the current state rather than the log, so it suits states that stay until the next move;
  // one that is quickly replaced could be missed.
  bool chatShows(const QString& state) {
    return eventually([&] { return describe(f.chat->state()) == state; });
  }
  // With true as the last argument the holder first publishes the conversation without rows, then
  // with them: "With 7 []", "With 7 [5:7:Hello]".
  void open(qint64 friendId) {
    MessageParam conversation{500, 0, friendId};
    awaitTask(f.messages->fetchMessage(std::move(conversation), true));
  }
  // Built as a named value: g++ 12 mishandles a temporary passed to a coroutine.
  QCoro::Task<> compose(QString text, qint64 to) {
    SendComposedMessageParams params{std::move(text), to};
    return f.messages->composeMessage(std::move(params));
  }
  // Sends to 7 as member 70 and waits for the end, so outcomes holds one entry for each send, in
  // call order: "sent" or the error's text.
  void sendMessage(QString text, std::optional<QString> image) {
    SendMessageParams params{std::move(text), 7, std::move(image)};
    const Result<bool> outcome = awaitTask(f.messages->createMessage(std::move(params), 70));
    outcomes.push_back(outcome ? "sent" : outcome.error().message.toStdString());
  }
  // Lets the oldest held call of `useCase` go on; true once it had arrived and was let go.
  template <class U>
  bool release(U& useCase) {
    // A held call queues its gate before it asks the service, so a gate in the queue doesn't yet
    // mean a reply. Only a waiter on it shows that the reply has arrived and is being held back.
    if (!eventually([&] { return !useCase.gates.empty() && useCase.gates.front()->hasWaiters(); })) return false;
    // The copy keeps the gate alive after it leaves the queue. Taking it out makes the next held
    // call the front one for the next release.
    auto gate = useCase.gates.front();
    useCase.gates.pop_front();
    gate->open();
    return true;
  }
  std::vector<std::string> chatStates() const {
    std::vector<std::string> out;
    for (const auto& s : chatLog.states) out.push_back(describe(s).toStdString());
    return out;
  }
  std::vector<std::string> messageStates() const {
    std::vector<std::string> out;
    for (const auto& s : messageLog.states) out.push_back(describe(s).toStdString());
    return out;
  }
};

// One run: arrange sets the service's replies before the logs exist, act drives the holders, and
// the three lists are what must have been recorded by then. They are compared whole, so a surplus
// state fails as a missing one does, and an empty list means nothing may be published.
struct Script {
  std::string name;
  std::function<void(ChatFixture&)> arrange;
  std::function<void(Pages&)> act;
  std::vector<std::string> chat;
  std::vector<std::string> messages;
  std::vector<std::string> outcomes;
};

// GoogleTest finds this by argument-dependent lookup and prints the script's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Script& s, std::ostream* out) { *out << s.name; }

const std::string kFriends1 = listReply({friendRow(1)});
const std::string kFriends12 = listReply({friendRow(1), friendRow(2)});
const std::string kConversation7 = listReply({messageRow(5, 7, "Hello")});

// The first request for the list gets friend 1, the second friends 1 and 2, so the shown ids tell
// which request a list answers.
void conversations(ChatFixture& f) {
  f.service.onSequence("GET", "/api/members/friends",
                       {FakeReply::json(200, kFriends1), FakeReply::json(200, kFriends12)});
  f.service.on("GET", "/api/members/messages/7", FakeReply::json(200, kConversation7));
  f.service.on("GET", "/api/members/messages/8", FakeReply::json(200, listReply({messageRow(6, 8, "Bye")})));
}

// Sign-out through the real sign-in holder, with the service reachable or not.
void signOutMidLoad(Pages& r, bool offline) {
  r.f.chat->add(FetchFriends{});
  ASSERT_TRUE(r.chatShows("FriendLoaded 1"));
  r.open(7);
  // Set only after the first loads are done, so just the two reloads are held.
  r.f.getFriends->holding = r.f.getMessages->holding = true;
  r.f.chat->add(FetchFriends{});
  MessageParam again{500, 0, 7};
  // With false the conversation isn't emptied first, which is why the expected states have no
  // second "With 7 []".
  QCoro::Task<> reload = r.f.messages->fetchMessage(std::move(again), false);
  ASSERT_TRUE(
      eventually([&] { return r.f.getMessages->gates.size() == 1 && r.f.getMessages->gates[0]->hasWaiters(); }));
  if (offline) r.f.goOffline();
  // The resets registered by the fixture are handed over here; through them the sign-out reaches
  // both chat holders.
  auto auth = r.f.bloc(nullptr, r.f.resets);
  auth->add(AuthLoggedOut{});
  // The reset has to be seen before the gates open, otherwise the replies would land in a session
  // that is still signed in and prove nothing.
  ASSERT_TRUE(r.chatShows("FriendLoading"));
  ASSERT_TRUE(r.release(*r.f.getFriends));
  ASSERT_TRUE(r.release(*r.f.getMessages));
  // Waits until the late reply has been dealt with, so a wrongly published state would be in the
  // log when it is compared.
  awaitTask(std::move(reload));
}

// The three lists that end each script are, in order, the chat states, the message states and the
// outcomes of the sends.
std::vector<Script> scripts() {
  return {
      {"AReloadKeepsTheShownList",
       conversations,
       [](Pages& r) {
         r.f.chat->add(FetchFriends{});
         ASSERT_TRUE(r.chatShows("FriendLoaded 1"));
         // No "FriendLoading" is expected between the two lists: a reload leaves the old one up
         // until the new one is in.
         r.f.chat->add(FetchFriends{});
         ASSERT_TRUE(r.chatShows("FriendLoaded 1,2"));
       },
       {"FriendLoaded 1", "FriendLoaded 1,2"},
       {},
       {}},
      {"ContactsSortedThenFriendsLoadAgain",
       [](ChatFixture& f) {
         conversations(f);
         f.service.on("GET", "/api/members/v2/get_contact_list",
                      FakeReply::json(200, R"({"data":[{"id":1,"username":"bola"},{"id":2,"username":"Ade"},)"
                                           R"({"id":3,"username":"chidi"}]})"));
       },
       [](Pages& r) {
         r.f.chat->add(FetchContacts{});
         ASSERT_TRUE(r.chatShows("ContactLoaded Ade,bola,chidi"));
         // Here the contacts are showing and not a friend list, so this load does publish
         // "FriendLoading" first.
         r.f.chat->add(FetchFriends{});
         ASSERT_TRUE(r.chatShows("FriendLoaded 1"));
       },
       {"ContactLoading", "ContactLoaded Ade,bola,chidi", "FriendLoading", "FriendLoaded 1"},
       {},
       {}},
      {"ContactsFailWithoutText",
       [](ChatFixture&) {},
       [](Pages& r) {
         r.f.chat->add(FetchContacts{});
         ASSERT_TRUE(r.chatShows("ContactError"));
       },
       {"ContactLoading", "ContactError"},
       {},
       {}},
      {"ASendWithAPictureShowsTheLocalCopyFirst",
       [](ChatFixture& f) {
         conversations(f);
         f.service.on("POST", "/api/members/messages", FakeReply::json(200, R"({"status":1})"));
       },
       [](Pages& r) {
         r.open(7);
         // The local copy goes in front with id 0 and only the file name of its picture. It keeps
         // that id after the success; only the sending mark goes.
         r.sendMessage("Hi", r.f.dir.filePath("pics/photo.png"));
         // A success asks for a fresh conversation list.
         ASSERT_TRUE(r.chatShows("FriendLoaded 1"));
       },
       {"FriendLoaded 1"},
       {"With 7 []", "With 7 [5:7:Hello]", "With 7 [0:70:Hi:photo.png,5:7:Hello] sending",
        "With 7 [0:70:Hi:photo.png,5:7:Hello]"},
       {"sent"}},
      {"AFailedSendWithdrawsTheLocalCopyAndSaysWhy",
       [](ChatFixture& f) {
         conversations(f);
         f.service.on("POST", "/api/members/messages", FakeReply::json(403, R"({"message":"You are blocked"})"));
       },
       [](Pages& r) {
         r.open(7);
         r.sendMessage("Hi", std::nullopt);
       },
       {},
       {"With 7 []", "With 7 [5:7:Hello]", "With 7 [0:70:Hi,5:7:Hello] sending",
        "With 7 [5:7:Hello] error You are blocked"},
       {"You are blocked"}},
      {"AComposeReturnsToTheConversationAndReloadsTheList",
       [](ChatFixture& f) {
         conversations(f);
         f.service.on("POST", "/api/members/v2/compose", FakeReply::json(200, R"({"status":1})"));
       },
       [](Pages& r) {
         r.open(7);
         // The message goes to 9 while 7 is open, so the conversation comes back with its old rows
         // and without the composed text.
         awaitTask(r.compose("Hi", 9));
         ASSERT_TRUE(r.chatShows("FriendLoaded 1"));
       },
       {"FriendLoaded 1"},
       {"With 7 []", "With 7 [5:7:Hello]", "ComposeLoading", "ComposeSuccess", "With 7 [5:7:Hello]"},
       {}},
      {"ASendDuringAComposeIsRefusedWithAText",
       [](ChatFixture& f) {
         conversations(f);
         f.service.on("POST", "/api/members/v2/compose", FakeReply::json(500, R"({"message":"Try later"})"));
       },
       [](Pages& r) {
         r.open(7);
         r.f.compose->holding = true;
         QCoro::Task<> composing = r.compose("Hi", 9);
         // The compose is still held, so this send ends with kSendWhileComposing and adds no row
         // or state between "ComposeLoading" and "ComposeError".
         r.sendMessage("Also", std::nullopt);
         ASSERT_TRUE(r.release(*r.f.compose));
         awaitTask(std::move(composing));
       },
       {},
       {"With 7 []", "With 7 [5:7:Hello]", "ComposeLoading", "ComposeError Try later", "With 7 [5:7:Hello]"},
       {kSendWhileComposing.toStdString()}},
      {"ALateReplyForConversationAStaysOutOfB",
       conversations,
       [](Pages& r) {
         r.f.getMessages->holding = true;
         MessageParam conversationA{500, 0, 7};
         QCoro::Task<> first = r.f.messages->fetchMessage(std::move(conversationA), true);
         ASSERT_TRUE(eventually([&] { return r.f.getMessages->gates.front()->hasWaiters(); }));
         // The flag is read when a call starts, so the request for 7 stays held while the one for
         // 8 goes through.
         r.f.getMessages->holding = false;
         r.open(8);
         ASSERT_TRUE(r.release(*r.f.getMessages));
         awaitTask(std::move(first));
       },
       {},
       {"With 7 []", "With 8 []", "With 8 [6:8:Bye]"},
       {}},
      {"AnOlderListNeverReplacesANewerOne",
       conversations,
       [](Pages& r) {
         r.f.getFriends->holding = true;
         r.f.chat->add(FetchFriends{});
         // The first request must have its reply, the list with friend 1 only, before the second
         // is sent; otherwise the two could swap replies.
         ASSERT_TRUE(eventually([&] { return r.f.getFriends->gates.front()->hasWaiters(); }));
         r.f.getFriends->holding = false;
         r.f.chat->add(FetchFriends{});
         ASSERT_TRUE(r.chatShows("FriendLoaded 1,2"));
         ASSERT_TRUE(r.release(*r.f.getFriends));
       },
       {"FriendLoaded 1,2"},
       {},
       {}},
      {"SignOutMidLoadDropsTheReplies",
       conversations,
       [](Pages& r) { signOutMidLoad(r, false); },
       {"FriendLoaded 1", "FriendLoading"},
       {"With 7 []", "With 7 [5:7:Hello]", "With 0 []"},
       {}},
      {"SignOutOfflineMidLoadDropsTheReplies",
       conversations,
       [](Pages& r) { signOutMidLoad(r, true); },
       {"FriendLoaded 1", "FriendLoading"},
       {"With 7 []", "With 7 [5:7:Hello]", "With 0 []"},
       {}},
  };
}

class ChatHolders : public ::testing::TestWithParam<Script> {};

TEST_P(ChatHolders, PublishTheirStatesInOrder) {
  const Script& s = GetParam();
  ChatFixture f;
  f.storeSignedIn();
  f.service.on("POST", "/api/members/v2/logout", FakeReply::json(200, R"({"status":1})"));
  QDir().mkpath(f.dir.filePath("pics"));
  ASSERT_FALSE(saveRealPicture(f.dir.filePath("pics/photo.png")).isEmpty());
  s.arrange(f);
  Pages run{f};
  s.act(run);
  // A failed ASSERT inside act leaves only that function. Without this check the half-run script's
  // logs would be compared too and bury the real failure.
  if (HasFatalFailure()) return;
  EXPECT_EQ(run.chatStates(), s.chat);
  EXPECT_EQ(run.messageStates(), s.messages);
  EXPECT_EQ(run.outcomes, s.outcomes);
}

// The script's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chat, ChatHolders, ::testing::ValuesIn(scripts()),
                         [](const auto& info) { return info.param.name; });

TEST(ChatHolders, AFailedLoadDiffersOnlyInWhatNoViewShows) {
  // error and loading take no part in equality; the partner does.
  const MessageInitial shown{{Message{5, 7, "Hello", std::nullopt}}, false, false, QString(), 7};
  // An empty optional leaves its field as it is; here only loading and error change.
  EXPECT_EQ(shown.copyWith(std::nullopt, std::nullopt, true, QStringLiteral("Server down")), shown);
  EXPECT_NE(shown.copyWith(std::nullopt, true), shown);
  EXPECT_NE(shown.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 8), shown);
}

}  // namespace chat_holders_test
