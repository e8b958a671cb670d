#pragma once

// Blocking members in the demo: POST "/api/members/v2/block" and "/api/members/v2/unblock" with
// the form field user_id. The service keeps, per member token, the members that member has
// blocked while it runs; calls without a token ("Bearer null") are refused.

#include <memory>
#include <set>
#include <string>

#include "support/fake_service.h"

class BlockRoutes {
 public:
  // Installs the routes on `service`; they stay valid after this object is gone.
  explicit BlockRoutes(FakeService& service);

  // The members blocked by the member whose token is `token`.
  std::set<long long> blockedBy(const std::string& token) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
