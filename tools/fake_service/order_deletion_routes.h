#pragma once

// The member's deletion of an order: "DELETE /api/orders/<id>" for each demo order the list holds.
// A deleted order leaves the member's list for good; one of them the service refuses with its
// message. Calls without a token are refused. Other ids still reach the data folder's answers.

#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "support/fake_service.h"

namespace order_deletion_routes {

// The order the service will not delete, and its message.
inline constexpr int kRefusedOrderId = 80;
inline constexpr const char* kRefusedMessage = "This order has a payment awaiting confirmation";

// The orders deleted so far on one service.
class DeletedOrders {
 public:
  bool contains(long long id) const;
  void add(long long id);

 private:
  mutable std::mutex mutex_;
  std::set<long long> ids_;
};

// Routes for the given order ids; the list reads the returned record to leave deleted orders out.
std::shared_ptr<DeletedOrders> install(FakeService& service, const std::vector<int>& orderIds);

}  // namespace order_deletion_routes
