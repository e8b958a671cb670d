/*
 * Plays the private message service for one demo member, with conversations kept in memory by
 * partner and newest first. The constructor seeds them and wraps the handlers in one lock, so the
 * State methods run one at a time and don't lock for themselves. `send` and `compose` both go
 * through `deliver`, which checks the caller, the receiver and the blocks before `add` stores the
 * message. The conversation list, the paging and the reply to a sent message all rely on the
 * newest message being at the front.
 */
#include "fake_service/demo_chat_routes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "fake_service/block_routes.h"
#include "fake_service/route_helpers.h"

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::kClock;
using route_helpers::refusal;
using route_helpers::reply;
using route_helpers::unsignedNumber;

using Member = DemoChatRoutes::DemoMember;

// `image` is the bare file name, to which `messageJson` adds the folder. `status` is "read" or
// "unread", and `sentDate` counts in seconds.
struct StoredMessage {
  long long id;
  int sender;
  int receiver;
  std::string text;
  std::optional<std::string> image;
  std::string status;
  long long sentDate;
};

// The order here is the order of the contact list. An empty last field means no picture. Members
// 59 and 60 have usernames that differ only in the case of the first letter, so comparing
// usernames without regard to case would mix them up.
const std::vector<Member> kMembers = {
    {DemoChatRoutes::kDemoMemberId, "ada", "Ada", "Obi", "ada.png"},
    {DemoChatRoutes::kBolaId, "bola", "Bola", "Ade", ""},
    {58, "chidi", "Chidi", "Okafor", ""},
    {59, "tunde", "Tunde", "Bello", ""},
    {60, "Tunde", "Tunde", "Ojo", ""},
    {DemoChatRoutes::kBlockedByPartnerId, "emeka", "Emeka", "Nwosu", ""},
    {DemoChatRoutes::kBlockedByMemberId, "funke", "Funke", "Alabi", ""},
};

// A picture's name reduced to safe characters, so that it stays one path segment.
std::string messagePictureName(const std::string& name) {
  std::string out;
  for (char c : name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1)) {
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') ? c : '_';
  }
  // "picture" is put before an empty name or one that starts with a dot: ".png" becomes
  // "picture.png".
  return out.empty() || out.front() == '.' ? "picture" + out : out;
}

}  // namespace

// Returns a pointer into the constant list above, which stays valid while the program runs, or
// null for an unknown id.
const DemoChatRoutes::DemoMember* DemoChatRoutes::demoMember(long long id) {
  for (const Member& m : kMembers)
    if (m.id == id) return &m;
  return nullptr;
}

struct DemoChatRoutes::State {
  std::mutex mutex;
  // Each conversation of the demo member by partner, newest message first.
  std::map<int, std::vector<StoredMessage>> conversations;
  std::map<std::string, std::string> pictures;
  long long nextId = 100;
  // The date of the latest message. `add` moves it on, and it never goes back.
  long long clock = kClock;
  FakeService* service = nullptr;

  const Member* member(long long id) const { return DemoChatRoutes::demoMember(id); }

  // A member without a picture gets an empty string as "image" here, while `contacts` sends null.
  Json memberJson(const Member& m) const {
    return Json{{"id", m.id},
                {"user_id", m.id},
                {"first_name", m.firstName},
                {"last_name", m.lastName},
                {"display_name", m.firstName + " " + m.lastName},
                {"username", m.username},
                {"image", m.image}};
  }

  Json messageJson(const StoredMessage& m) const {
    return Json{{"id", m.id},
                {"sender_user_id", m.sender},
                {"receiver_user_id", m.receiver},
                {"message", m.text},
                {"parent_id", nullptr},
                {"message_key", nullptr},
                {"image_url", m.image ? Json("/storage/pm/" + *m.image) : Json(nullptr)},
                {"image", m.image ? Json(*m.image) : Json(nullptr)},
                {"status", m.status},
                {"is_system", 0},
                {"sent_date", m.sentDate},
                {"name", nullptr}};
  }

  // The member the bearer token names; none for a missing or unknown token.
  std::optional<int> caller(const RecordedRequest& request) const {
    // A missing header is an empty optional and never equals the expected text. The demo member is
    // thus the only possible caller, and the methods below can take one side of a conversation as
    // given.
    return request.header("Authorization") == "Bearer " + kDemoToken ? std::optional<int>(kDemoMemberId) : std::nullopt;
  }

  // Whom the demo member blocks, when followed from the block routes.
  std::function<bool(long long)> demoMemberBlocks;

  // Whether `a` has blocked `b`.
  bool blocks(int a, int b) const {
    // Once `followBlocks` has set the function, it alone decides whom the demo member blocks, and
    // the fixed pair below no longer counts for that direction. Blocks by the partner stay fixed.
    if (a == kDemoMemberId && demoMemberBlocks) return demoMemberBlocks(b);
    return (a == kBlockedByPartnerId && b == kDemoMemberId) || (a == kDemoMemberId && b == kBlockedByMemberId);
  }

  // Files the message under whichever side isn't the demo member and puts it at the front, which
  // keeps the list newest first.
  void add(int sender, int receiver, std::string text, std::optional<std::string> image, std::string status) {
    const int partner = sender == kDemoMemberId ? receiver : sender;
    // Moves on by at least one second, so no two messages share a date and the conversation list
    // has a clear order. Two messages sent in second 1000 get 1000 and 1001.
    clock = std::max(clock + 1, static_cast<long long>(std::time(nullptr)));
    auto& messages = conversations[partner];
    messages.insert(messages.begin(), StoredMessage{nextId++, sender, receiver, std::move(text), std::move(image),
                                                    std::move(status), clock});
  }

  void seed() {
    auto say = [this](int sender, int receiver, const char* text, const char* status = "read") {
      add(sender, receiver, text, std::nullopt, status);
    };
    // The first message gets id 1 and the next ones count from 100, so ids grow with time but have
    // a gap. After seeding, the next id is 107.
    nextId = 1;
    say(kDemoMemberId, kBolaId, "Hi Bola, are you writing JAMB this year?");
    nextId = 100;
    say(kBolaId, kDemoMemberId, "Yes! Physics is giving me trouble.");
    say(kDemoMemberId, kBolaId, "Let us practise the motion questions together.");
    say(kBlockedByPartnerId, kDemoMemberId, "Hello Ada");
    say(kDemoMemberId, kBlockedByMemberId, "Please stop sending me adverts.");
    // The latest conversation, on top of the list, waits to be read.
    say(58, kDemoMemberId, "Did you see the new past questions?");
    say(kDemoMemberId, 58, "Not yet, I will download them tonight.");
    say(58, kDemoMemberId, "The chemistry ones are hard.", "unread");
  }

  FakeReply friends(const RecordedRequest& request) {
    if (!caller(request)) return refusal(401, "Unauthenticated.");
    std::vector<const std::vector<StoredMessage>*> lists;
    // Empty conversations must be skipped because `front` is undefined on them. They arise when
    // `messages` opens a conversation that has none, or when `remove` deletes the last one.
    for (const auto& [partner, messages] : conversations)
      if (!messages.empty()) lists.push_back(&messages);
    // Comparing the front messages is enough, as they are the newest. After seeding this gives
    // member 58, then the member blocked by the demo member, then the one who blocks her, then
    // Bola.
    std::sort(lists.begin(), lists.end(),
              [](const auto* a, const auto* b) { return a->front().sentDate > b->front().sentDate; });
    Json rows = Json::array();
    for (const auto* messages : lists) {
      const StoredMessage& latest = messages->front();
      const int partner = latest.sender == kDemoMemberId ? latest.receiver : latest.sender;
      rows.push_back(Json{{"id", latest.id},
                          {"sender_user_id", latest.sender},
                          {"receiver_user_id", latest.receiver},
                          {"status", latest.status},
                          {"message", latest.text},
                          {"sender_user", memberJson(*member(latest.sender))},
                          {"receiver_user", memberJson(*member(latest.receiver))},
                          {"friend", memberJson(*member(partner))},
                          {"latest_sent_date", latest.sentDate}});
    }
    return reply(200, Json{{"status", 1}, {"message", "ok"}, {"data", rows}});
  }

  FakeReply messages(const RecordedRequest& request, const std::string& id) {
    if (!caller(request)) return refusal(401, "Unauthenticated.");
    const auto partner = unsignedNumber(id);
    if (!partner || !member(*partner) || *partner == kDemoMemberId) return refusal(404, "Member not found");
    // Without a usable number, the limit is 500 and the offset 0. Offset counts from the newest
    // message: in Bola's seeded conversation of 101, 100 and 1, offset 1 with limit 2 gives 100
    // and 1.
    const long long limit = unsignedNumber(request.queryValue("limit").value_or("")).value_or(500);
    const long long offset = unsignedNumber(request.queryValue("offset").value_or("")).value_or(0);
    Json rows = Json::array();
    auto& list = conversations[static_cast<int>(*partner)];
    for (long long i = offset; i < static_cast<long long>(list.size()) && i < offset + limit; ++i) {
      // Opening a conversation reads what the partner wrote.
      if (list[i].sender == *partner) list[i].status = "read";
      rows.push_back(messageJson(list[i]));
    }
    return reply(200, Json{{"status", 1}, {"message", "ok"}, {"data", rows}});
  }

  // Takes the first part of that name that has no file name, so an upload can't pass for a text
  // field.
  static std::optional<std::string> field(const RecordedRequest& request, const std::string& name) {
    for (const auto& part : request.parts)
      if (part.name == name && part.fileName.empty()) return part.content;
    return std::nullopt;
  }

  // A message to `receiverText` from the caller; a refusal when it cannot be delivered.
  std::optional<FakeReply> deliver(const RecordedRequest& request, const std::string& receiverText) {
    const auto from = caller(request);
    if (!from) return refusal(401, "Unauthenticated.");
    const auto to = unsignedNumber(receiverText);
    if (!to || !member(*to) || *to == *from) return refusal(404, "Member not found");
    const int receiver = static_cast<int>(*to);
    if (blocks(receiver, *from)) return refusal(403, "This member has blocked you");
    if (blocks(*from, receiver)) return refusal(403, "You have blocked this member");
    std::optional<std::string> image;
    for (const auto& part : request.parts) {
      if (part.name != "image" || part.fileName.empty()) continue;
      // Uses the id the message is about to get, since `add` takes the same `nextId` a few steps
      // later. A photo sent with message 107 is named "107_photo.png". With several images, the
      // message keeps the last.
      image = std::to_string(nextId) + "_" + messagePictureName(part.fileName);
      pictures[*image] = part.content;
      service->on("GET", "/storage/pm/" + *image,
                  FakeReply::text(200, part.content, part.contentType.empty() ? "image/png" : part.contentType));
    }
    const std::string text = field(request, "message").value_or("");
    // Comes after the pictures because one of them can stand in for the text. With an image stored
    // this can't refuse, so no picture is left without its message.
    if (text.empty() && !image) return refusal(422, "The message field is required.");
    add(*from, receiver, text, image, "unread");
    return std::nullopt;
  }

  FakeReply send(const RecordedRequest& request) {
    if (auto refused = deliver(request, field(request, "receiver_id").value_or(""))) return *refused;
    // `deliver` has accepted the receiver, so the field is present and holds a member's number.
    // The front message is the one just added, because the lock is still held.
    const auto& latest = conversations[std::stoi(*field(request, "receiver_id"))].front();
    return reply(200, Json{{"status", 1}, {"message", "Message sent"}, {"data", messageJson(latest)}});
  }

  // Differs from `send` in reading the receiver from "user_id" and in returning no message data.
  FakeReply compose(const RecordedRequest& request) {
    if (auto refused = deliver(request, field(request, "user_id").value_or(""))) return *refused;
    return reply(200, Json{{"status", 1}, {"message", "Message sent"}});
  }

  FakeReply contacts(const RecordedRequest& request) {
    const auto from = caller(request);
    if (!from) return refusal(401, "Unauthenticated.");
    // The service checks that the list asked for is the caller's own.
    if (unsignedNumber(request.queryValue("user_id").value_or("")) != *from) return refusal(403, "Forbidden");
    Json rows = Json::array();
    for (const Member& m : kMembers) {
      // Leaves out members who block the caller but keeps those the caller blocks.
      if (m.id == *from || blocks(m.id, *from)) continue;
      rows.push_back(Json{{"id", m.id},
                          {"username", m.username},
                          {"last_name", m.lastName},
                          {"first_name", m.firstName},
                          {"display_name", m.firstName + " " + m.lastName},
                          {"image", m.image.empty() ? Json(nullptr) : Json(m.image)}});
    }
    return reply(200, Json{{"status", 1}, {"message", "ok"}, {"data", rows}});
  }

  FakeReply isBlocked(const RecordedRequest& request) {
    const auto from = caller(request);
    if (!from) return refusal(401, "Unauthenticated.");
    const auto other = unsignedNumber(request.queryValue("user_id").value_or(""));
    if (!other || !member(*other)) return refusal(404, "Member not found");
    const int partner = static_cast<int>(*other);
    Json blockedBy = nullptr;
    if (blocks(partner, *from)) blockedBy = partner;
    // Runs second on purpose of the result: when both sides block each other, "blocked_by" names
    // the caller.
    if (blocks(*from, partner)) blockedBy = *from;
    return reply(200, Json{{"status", 1},
                           {"message", "ok"},
                           {"data", Json{{"is_blocked", !blockedBy.is_null()}, {"blocked_by", blockedBy}}}});
  }

  FakeReply remove(const RecordedRequest& request, const std::string& id) {
    const auto from = caller(request);
    if (!from) return refusal(401, "Unauthenticated.");
    const auto messageId = unsignedNumber(id);
    for (auto& [partner, messages] : conversations) {
      // An id that isn't a number matches nothing and ends in the 404 below. Ids are unique across
      // conversations, so the first match is the right one.
      auto found = std::find_if(messages.begin(), messages.end(),
                                [&](const StoredMessage& m) { return messageId && m.id == *messageId; });
      if (found == messages.end()) continue;
      if (found->sender != *from) return refusal(403, "You can only delete your own messages");
      // Erasing makes `found` invalid, so the method returns at once. If the newest message goes,
      // the one before it moves to the front and stands for the conversation in the list.
      messages.erase(found);
      return reply(200, Json{{"status", 1}, {"message", "Message deleted"}});
    }
    return refusal(404, "Message not found");
  }
};

DemoChatRoutes::DemoChatRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  state_->service = &service;
  state_->seed();
  auto state = state_;
  // Wraps an answer so that the whole of it runs under the lock, from the first check to the
  // finished JSON. The copy of the shared pointer keeps the state alive for the handler. An answer
  // must not lock the mutex again.
  auto locked = [state](auto answer) {
    return [state, answer](const RecordedRequest& request) {
      std::lock_guard lock(state->mutex);
      return answer(*state, request);
    };
  };
  const std::string messagesPath = "/api/members/messages";
  service.handle("GET", "/api/members/friends",
                 locked([](State& s, const RecordedRequest& r) { return s.friends(r); }));
  service.handle("POST", messagesPath, locked([](State& s, const RecordedRequest& r) { return s.send(r); }));
  service.handle("POST", "/api/members/v2/compose",
                 locked([](State& s, const RecordedRequest& r) { return s.compose(r); }));
  service.handle("GET", "/api/members/v2/get_contact_list",
                 locked([](State& s, const RecordedRequest& r) { return s.contacts(r); }));
  service.handle("GET", "/api/members/v2/is-blocked",
                 locked([](State& s, const RecordedRequest& r) { return s.isBlocked(r); }));
  // What follows the slash depends on the method: GET takes the partner's id, DELETE the id of a
  // message.
  const std::string prefix = messagesPath + "/";
  service.handlePrefix("GET", prefix, locked([prefix](State& s, const RecordedRequest& r) {
                         return s.messages(r, r.path.substr(prefix.size()));
                       }));
  service.handlePrefix("DELETE", prefix, locked([prefix](State& s, const RecordedRequest& r) {
                         return s.remove(r, r.path.substr(prefix.size()));
                       }));
}

// Takes the lock because handlers read this function while they run. It holds a copy of `blocks`
// and is asked anew on each check, with the demo member's token. Since that happens under the
// lock, it must not call back into these routes.
void DemoChatRoutes::followBlocks(const BlockRoutes& blocks) {
  std::lock_guard lock(state_->mutex);
  state_->demoMemberBlocks = [blocks](long long member) { return blocks.blocks(kDemoToken, member); };
}
