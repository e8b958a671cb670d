#include "fake_service/block_routes.h"

#include <charconv>
#include <map>
#include <mutex>
#include <optional>

#include "fake_service/demo_routes.h"

namespace {

std::optional<long long> memberId(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value <= 0) return std::nullopt;
  return value;
}

// The caller's token; none for a missing one or the word null.
std::optional<std::string> token(const RecordedRequest& request) {
  const std::string header = request.header("Authorization").value_or("");
  const std::string prefix = "Bearer ";
  if (header.rfind(prefix, 0) != 0 || header.size() == prefix.size() || header == "Bearer null") return std::nullopt;
  return header.substr(prefix.size());
}

}  // namespace

struct BlockRoutes::State {
  mutable std::mutex mutex;
  std::map<std::string, std::set<long long>> blocked;

  FakeReply act(const RecordedRequest& request, bool block) {
    const std::optional<std::string> caller = token(request);
    if (!caller) return FakeReply::json(401, R"({"message":"Unauthenticated."})");
    const std::optional<long long> user = memberId(demo_routes::formValue(request.body, "user_id"));
    if (!user) return FakeReply::json(422, R"({"message":"The user id field is required."})");
    std::lock_guard lock(mutex);
    if (block)
      blocked[*caller].insert(*user);
    else
      blocked[*caller].erase(*user);
    return FakeReply::json(200,
                           block ? R"({"status":1,"message":"Blocked"})" : R"({"status":1,"message":"Unblocked"})");
  }
};

BlockRoutes::BlockRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  std::shared_ptr<State> state = state_;
  service.handle("POST", "/api/members/v2/block", [state](const RecordedRequest& r) { return state->act(r, true); });
  service.handle("POST", "/api/members/v2/unblock", [state](const RecordedRequest& r) { return state->act(r, false); });
}

std::set<long long> BlockRoutes::blockedBy(const std::string& token) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->blocked.find(token);
  return found == state_->blocked.end() ? std::set<long long>{} : found->second;
}
