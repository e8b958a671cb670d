#pragma once

// The demo service's member profiles, follows and activity: "/api/members/v2/profile" for any
// demo member (the demo member's own bundle is <data>/GET/api/members/v2/profile.json, the others
// are drawn from it), "add-friend" and "unfriend" for the demo member, which move the
// `relationship` answer and the follower figures of later profile replies, and each member's
// activity counters and lists of the five kinds under "/api/members/v2/". Whether the viewer
// follows a member is told only to the viewer who proves who they are with the demo token.

#include <filesystem>
#include <memory>

#include "support/fake_service.h"

namespace auth_routes {
class Members;
}

class MemberProfileRoutes {
 public:
  // Members the demo member follows from the start.
  static constexpr int kFollowedAtStart[] = {58, 59};
  // The largest member id the demo service knows.
  static constexpr long long kLastMemberId = 99999;

  // Installs the routes on `service`; the handlers share the follows and stay valid after this
  // object is gone. With `members`, what the demo member saved of the profile shows in it.
  MemberProfileRoutes(FakeService& service, const std::filesystem::path& data,
                      std::shared_ptr<auth_routes::Members> members = nullptr);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
