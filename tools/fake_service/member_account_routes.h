#pragma once

// The demo member's own account lists: the member's groups ("/api/groups/member/groups", 30
// groups in pages of `limit` from `offset`, with every review status the pages meet), orders
// (paid, unpaid, multi-item ones and one whose item is gone, the store's own rows of
// StoreRoutes::demoOrders(); the member deletes them as order_deletion_routes.h says), event reminders (one without a
// news post, then those set through the events routes when their book is given), two downloaded materials, and
// followers (25) and following (12) in pages of 10 ("fr_page", "fi_page"), some followed back. The owner deletes a
// group with "DELETE /api/groups/member/groups/<id>": a disapproved one goes from the list, one of them is refused with
// the service's message, any other status is refused too. Calls without a token are refused.

#include <nlohmann/json.hpp>

#include <memory>

#include "fake_service/reminder_book.h"
#include "support/fake_service.h"

namespace member_account_routes {

inline constexpr int kGroupCount = 30;
inline constexpr int kFollowerCount = 25;
inline constexpr int kFollowingCount = 12;
inline constexpr int kConnectionsPage = 10;
// The first group's id; the groups are numbered on from it.
inline constexpr int kFirstGroupId = 501;
// The disapproved group whose deletion the service refuses, and its message.
inline constexpr int kUndeletableGroupId = 508;
inline constexpr const char* kUndeletableMessage = "This group still has members and cannot be deleted";

// `groupCount` demo groups (30 unless told); `reminders`, when given, the reminders set through the
// events routes (EventRoutes::reminders()), listed after the demo ones.
void install(FakeService& service, int groupCount = kGroupCount,
             std::shared_ptr<const ReminderBook> reminders = nullptr);

}  // namespace member_account_routes
