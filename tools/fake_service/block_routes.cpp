/*
 * Answers block, unblock and list requests from per-token maps held in one State. A caller's
 * current blocks are two sets combined: the seeds that are not in `lifted`, plus whatever is in
 * `blocked`. Both POST routes go through `act`, which edits those sets, while `list` and the two
 * query methods read them. The maps are touched only while the State's mutex is held.
 */
#include "fake_service/block_routes.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <mutex>
#include <optional>

#include "fake_service/demo_routes.h"
#include "fake_service/route_helpers.h"

namespace {

using route_helpers::bearerToken;
using route_helpers::kClock;
using route_helpers::unauthenticated;

// The member a block or an unblock names.
std::optional<long long> blockTarget(const std::optional<std::string>& text) {
  // The whole field must be one positive decimal number. "62" gives 62, while "62a" stops before
  // the end, "-5" and "0" fail the sign test, and a number too large for long long sets `error`.
  // The caller turns each of these into a 422.
  if (!text || text->empty()) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value <= 0) return std::nullopt;
  return value;
}

// The members the list shows by name; any other is "Member <id>".
struct KnownMember {
  long long id;
  const char* username;
  const char* first;
  const char* last;
};

constexpr KnownMember kKnownMembers[] = {{62, "funke", "Funke", "Alabi"},
                                         {63, "gbemi", "Gbemi", "Oyelaran"},
                                         {64, "hassan", "Hassan", "Danjuma"},
                                         {57, "bola", "Bola", "Ade"}};

// Falls back to generated names when the id is not in the table: 62 gives "Funke Alabi" with
// username "funke", 80 gives "Member 80" with username "member80".
nlohmann::ordered_json personJson(long long id) {
  std::string username = "member" + std::to_string(id), first = "Member", last = std::to_string(id);
  for (const KnownMember& p : kKnownMembers)
    if (p.id == id) username = p.username, first = p.first, last = p.last;
  return {{"id", id},
          {"user_id", id},
          {"first_name", first},
          {"last_name", last},
          {"display_name", first + " " + last},
          {"username", username},
          {"image", nullptr}};
}

}  // namespace

struct BlockRoutes::State {
  mutable std::mutex mutex;
  std::map<std::string, std::set<long long>> blocked;
  // The seeded blocks each member has lifted.
  std::map<std::string, std::set<long long>> lifted;
  // When each block was made, in Unix seconds; the seeded ones a day apart.
  std::map<std::pair<std::string, long long>, long long> madeAt;
  // Advanced by one before each block is stamped, so the first gets kClock + 1. Blocks made in the
  // run therefore have distinct, rising times, later than those of the seeds.
  long long clock = kClock;

  FakeReply list(const RecordedRequest& request) {
    const std::optional<std::string> caller = bearerToken(request);
    if (!caller) return unauthenticated();
    std::lock_guard lock(mutex);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    long long day = 0;
    for (long long seeded : kSeeded) {
      // Counts skipped seeds too, so a seed's date does not move when another is lifted: 63 stays
      // at two days before kClock whether or not 62 is listed.
      ++day;
      // A seed that was blocked again during the run is left to the next loop, which gives it its
      // new time. Without the second test it would appear twice.
      if (lifted[*caller].count(seeded) || blocked[*caller].count(seeded)) continue;
      rows.push_back({{"id", 900 + seeded},
                      {"user_id", 70},
                      {"created_at", kClock - day * 86400},
                      {"target_user", personJson(seeded)}});
    }
    // Set order makes these rows ascend by member id, not by time of blocking. `act` fills
    // `madeAt` under the same lock as `blocked`, so the lookup finds a real time.
    for (long long member : blocked[*caller]) {
      rows.push_back({{"id", 900 + member},
                      {"user_id", 70},
                      {"created_at", madeAt[{*caller, member}]},
                      {"target_user", personJson(member)}});
    }
    return FakeReply::json(200, nlohmann::ordered_json{{"status", 1}, {"data", rows}}.dump());
  }

  FakeReply act(const RecordedRequest& request, bool block) {
    const std::optional<std::string> caller = bearerToken(request);
    if (!caller) return unauthenticated();
    const std::optional<long long> user = blockTarget(demo_routes::formValue(request.body, "user_id"));
    if (!user) return FakeReply::json(422, R"({"message":"The user id field is required."})");
    std::lock_guard lock(mutex);
    if (block) {
      blocked[*caller].insert(*user);
      madeAt[{*caller, *user}] = ++clock;
    } else {
      // Both sets change because a seed may also have been blocked by hand; erasing alone would
      // bring the seeded block back. Ids that are not seeds may enter `lifted` harmlessly, since
      // it is consulted only for seeds. Unblocking someone who was not blocked still succeeds.
      blocked[*caller].erase(*user);
      lifted[*caller].insert(*user);
    }
    return FakeReply::json(200,
                           block ? R"({"status":1,"message":"Blocked"})" : R"({"status":1,"message":"Unblocked"})");
  }
};

BlockRoutes::BlockRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  // The handlers capture this copy of the pointer rather than `this`, which keeps the State alive
  // for as long as the service holds them.
  std::shared_ptr<State> state = state_;
  service.handle("POST", "/api/members/v2/block", [state](const RecordedRequest& r) { return state->act(r, true); });
  service.handle("POST", "/api/members/v2/unblock", [state](const RecordedRequest& r) { return state->act(r, false); });
  service.handle("GET", "/api/members/v2/blocked-users", [state](const RecordedRequest& r) { return state->list(r); });
}

std::set<long long> BlockRoutes::blockedBy(const std::string& token) const {
  std::lock_guard lock(state_->mutex);
  // Uses `find` so that asking about an unknown token adds no entry. Seeds are left out unless
  // they were blocked again in the run.
  auto found = state_->blocked.find(token);
  return found == state_->blocked.end() ? std::set<long long>{} : found->second;
}

bool BlockRoutes::blocks(const std::string& token, long long member) const {
  std::lock_guard lock(state_->mutex);
  // Checked before the seeds because a seed lifted and then blocked again stays in `lifted`;
  // `blocked` has to win.
  if (state_->blocked[token].count(member)) return true;
  for (long long seeded : kSeeded)
    if (seeded == member) return !state_->lifted[token].count(member);
  return false;
}
