#pragma once

// Blocking members in the demo: POST "/api/members/v2/block" and "/api/members/v2/unblock" with
// the form field user_id, and GET "/api/members/v2/blocked-users". The service keeps, per member
// token, the members that member has blocked while it runs; every member starts with the three
// demo blocks of kSeeded, which an unblock lifts. Calls without a token ("Bearer null") are refused.

#include <memory>
#include <set>
#include <string>

#include "support/fake_service.h"

class BlockRoutes {
 public:
  // The members every caller has blocked before the run: Funke, Gbemi and Hassan.
  static constexpr long long kSeeded[] = {62, 63, 64};

  // Installs the routes on `service`; they stay valid after this object is gone.
  explicit BlockRoutes(FakeService& service);

  // The members blocked during the run by the member whose token is `token`.
  std::set<long long> blockedBy(const std::string& token) const;
  // Whether the member whose token is `token` blocks `member` now: a seeded block not lifted, or
  // one made during the run.
  bool blocks(const std::string& token, long long member) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
