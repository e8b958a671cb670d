#pragma once

// The demo member's notification centre: news notifications (public), comment notifications
// ("/api/comments/v2/notifications": a question's, a reply on a post whose title runs to 60
// characters, and one on an item with neither title nor question), deleted one at a time with
// "DELETE /api/comments/v2/notifications/<id>", and friend requests ("/api/members/friend-requests":
// one from Ada Obi, 57, one from a member without picture or user name, 58), answered with
// "POST /api/members/accept-request/<sender id>" or ".../ignore-request/<sender id>". The counts of
// "/api/notification_count" follow what is left. Member calls without a token are refused.

#include <string>

#include "support/fake_service.h"

namespace notification_routes {

inline constexpr int kFirstCommentNotification = 501;
inline constexpr int kCommentNotificationCount = 3;
inline constexpr int kFirstSender = 57;
inline constexpr int kRequestCount = 2;

void install(FakeService& service);

// The service's replies, for tests that answer a route themselves: `count` news notifications;
// a page of comment notifications (ids from 501) with its "current_page" and "total"; `count`
// friend requests (senders from 57).
std::string newsReply(int count);
std::string commentsReply(int count, int currentPage, int total);
std::string requestsReply(int count);

}  // namespace notification_routes
