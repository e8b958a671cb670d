#pragma once

// The demo member's own account lists: the member's groups ("/api/groups/member/groups", 30
// groups in pages of `limit` from `offset`, with every review status the pages meet), orders
// (paid, unpaid, a multi-item one and one whose item is gone), event reminders (one without a
// news post), two downloaded materials, and followers (25) and following (12) in pages of 10
// ("fr_page", "fi_page"), some followed back. Calls without a token are refused.

#include "support/fake_service.h"

namespace member_account_routes {

inline constexpr int kGroupCount = 30;
inline constexpr int kFollowerCount = 25;
inline constexpr int kFollowingCount = 12;
inline constexpr int kConnectionsPage = 10;

void install(FakeService& service);

}  // namespace member_account_routes
