#pragma once

// The demo service's private messages, kept in memory for as long as it runs: the demo member's
// conversations with a few members, the contact list, the conversation list (the latest
// conversation first), sending with an optional picture (served under "/storage/pm/"), writing to
// a picked member, deleting one's own message and the block status between two members. The
// caller is known by the bearer token; a member who has blocked the demo member, and one whom the
// demo member has blocked, show the refusals.

#include <memory>
#include <string>

class BlockRoutes;

#include "support/fake_service.h"

class DemoChatRoutes {
 public:
  // The demo member's token (as the demo sign-in hands it out) and member id.
  static inline const std::string kDemoToken = "demo-token-ada";
  static constexpr int kDemoMemberId = 70;
  // Partners with a part to play in the demo.
  static constexpr int kBolaId = 57;
  static constexpr int kBlockedByPartnerId = 61;  // has blocked the demo member
  static constexpr int kBlockedByMemberId = 62;   // the demo member has blocked them

  // A member of the demo community with a part in the conversations.
  struct DemoMember {
    int id;
    std::string username;
    std::string firstName;
    std::string lastName;
    std::string image;
  };
  // The member with that id, or null.
  static const DemoMember* demoMember(long long id);

  // Installs the routes on `service`; the handlers share the conversations and stay valid after
  // this object is gone.
  explicit DemoChatRoutes(FakeService& service);

  // From now on the demo member's own blocks are those `blocks` keeps, so that a block or an
  // unblock made there shows in the block status and the sends; without it they stay the seeded ones.
  void followBlocks(const BlockRoutes& blocks);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
