/*
 * Takes uploaded receipt pictures on a fake service and keeps them in memory. The handler gives
 * each POST to State::take, which checks the token, then the refusal switch, then the picture, and
 * stores what passes. The refuse and accept methods flip that switch and receipts copies the list,
 * each under the mutex that take holds.
 */
#include "fake_service/receipt_routes.h"

#include <nlohmann/json.hpp>

#include <mutex>

#include "fake_service/route_helpers.h"

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::reply;
using route_helpers::signedIn;
using route_helpers::unauthenticated;

}  // namespace

struct ReceiptRoutes::State {
  mutable std::mutex mutex;
  std::vector<Receipt> receipts;
  bool refusing = false;
  std::optional<std::string> refusal;

  FakeReply take(const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    const std::string id = request.path.substr(kAttachmentPrefix.size());
    const RecordedPart* image = nullptr;
    // The loop does not stop at a match, so the last of several "image" parts counts.
    for (const RecordedPart& part : request.parts)
      if (part.name == "image") image = &part;
    std::lock_guard lock(mutex);
    // Refusal comes before the picture check, so a signed-in upload without a picture gets it too.
    if (refusing)
      return reply(kRefusalStatus, refusal ? Json{{"status", 0}, {"message", *refusal}} : Json{{"status", 0}});
    if (id.empty() || !image || image->content.empty())
      return reply(422, Json{{"status", 0}, {"message", "The image field is required."}});
    receipts.push_back(Receipt{id, image->fileName, image->contentType, image->content});
    return reply(200, Json{{"status", 1}, {"message", "Receipt received"}});
  }
};

ReceiptRoutes::ReceiptRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  service.handlePrefix("POST", kAttachmentPrefix,
                       [state = state_](const RecordedRequest& request) { return state->take(request); });
}

std::vector<ReceiptRoutes::Receipt> ReceiptRoutes::receipts() const {
  std::lock_guard lock(state_->mutex);
  return state_->receipts;
}

void ReceiptRoutes::refuse(std::optional<std::string> message) {
  std::lock_guard lock(state_->mutex);
  state_->refusing = true;
  state_->refusal = std::move(message);
}

void ReceiptRoutes::accept() {
  std::lock_guard lock(state_->mutex);
  state_->refusing = false;
  state_->refusal.reset();
}
