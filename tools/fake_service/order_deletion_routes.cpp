/*
 * Gives each listed order its own DELETE handler, all sharing one mutex-guarded set of deleted
 * ids. The handlers and the caller own that set together, so it lasts as long as any of them needs
 * it.
 */
#include "fake_service/order_deletion_routes.h"

#include <nlohmann/json.hpp>

#include <string>

#include "fake_service/route_helpers.h"

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::reply;
using route_helpers::signedIn;
using route_helpers::unauthenticated;

}  // namespace

namespace order_deletion_routes {

bool DeletedOrders::contains(long long id) const {
  std::lock_guard lock(mutex_);
  return ids_.count(id) > 0;
}

void DeletedOrders::add(long long id) {
  std::lock_guard lock(mutex_);
  ids_.insert(id);
}

std::shared_ptr<DeletedOrders> install(FakeService& service, const std::vector<int>& orderIds) {
  auto deleted = std::make_shared<DeletedOrders>();
  for (const int id : orderIds)
    service.handle("DELETE", "/api/orders/" + std::to_string(id), [deleted, id](const RecordedRequest& request) {
      if (!signedIn(request)) return unauthenticated();
      // Checked before the refusal and before `add`, so deleting the same order again answers 404
      // instead of a second success.
      if (deleted->contains(id)) return reply(404, Json{{"status", 0}, {"message", "Order not found"}});
      if (id == kRefusedOrderId) return reply(403, Json{{"status", 0}, {"message", kRefusedMessage}});
      deleted->add(id);
      return reply(200, Json{{"status", 1}, {"message", "Order deleted"}});
    });
  return deleted;
}

}  // namespace order_deletion_routes
