/*
 * Answers the demo member's notification requests with fixed JSON: news notices, comment
 * notifications, friend requests and the counters. install() makes one Store, which the comment,
 * request and counter handlers share. Deleting a notification or answering a request puts an id
 * into one of its two sets, and later lists and counters leave that id out. These handlers check
 * the sign-in before they touch the store. newsReply(), commentsReply() and requestsReply() build
 * whole bodies from their arguments, without the store.
 */
#include "fake_service/notification_routes.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "fake_service/route_helpers.h"

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::kClock;
using route_helpers::reply;
using route_helpers::signedIn;
using route_helpers::unauthenticated;

// The fields that vary come in as Json so that a caller can pass null as well as text.
// `last_comment_at` is 100 seconds before kClock, which is also when the comment of index 0 was
// made.
Json commentable(int id, const Json& title, const Json& question, const Json& archived) {
  return Json{{"id", id},
              {"title", title},
              {"slug", nullptr},
              {"description", nullptr},
              {"subject_id", 4},
              {"filename", nullptr},
              {"preview_filename", nullptr},
              {"image", nullptr},
              {"status", "active"},
              {"last_comment_at", kClock - 100},
              {"created_at", 1700000000},
              {"created_by", 1},
              {"updated_at", kClock - 100},
              {"updated_by", 1},
              {"question", question},
              {"cat_id", nullptr},
              {"cat_item_id", nullptr},
              {"views", 321},
              {"review_status", "approved"},
              {"achieved_comments_at", archived}};
}

// Ids and times follow from the index, so an index gives the same notification on each call. Index
// 2 has comment 9003 and is dated 172800 seconds before kClock, its comment 100 seconds earlier
// still. Indexes above 2 repeat that classroom comment with other ids and times.
Json commentNotification(int index) {
  const int id = notification_routes::kFirstCommentNotification + index;
  const int commentId = 9001 + index;
  Json item;
  std::string type;
  std::string text;
  // 0 marks a comment that replies to no other. The outer `parent_comment_id` turns it into null,
  // while `parent_id` inside `comment` sends the 0 itself.
  int parent = 0;
  switch (index) {
    case 0:
      type = "question";
      text = "Option C is also close, but B is exact.";
      item = commentable(7788, nullptr, "A car covers 120 km in 2 hours. What is its average speed?", nullptr);
      break;
    case 1:
      // A reply on a post whose title is 60 characters long.
      type = "blog";
      text = "Thanks, the second deadline helped me too.";
      parent = 9000;
      item = commentable(12, "JAMB 2025 registration guide: dates, fees and every document", nullptr, nullptr);
      break;
    default:
      type = "classroom";
      text = "Could someone share the notes for this lesson?";
      item = commentable(3301, nullptr, nullptr, nullptr);
      break;
  }
  return Json{{"id", id},
              {"user_id", 70},
              {"comment_id", commentId},
              {"parent_comment_id", parent == 0 ? Json(nullptr) : Json(parent)},
              {"created_at", kClock - index * 86400LL},
              {"comment",
               {{"id", commentId},
                {"commentable_type", type},
                {"commentable_id", item["id"]},
                {"comment", text},
                {"user_id", 57},
                {"parent_id", parent},
                {"quote_id", nullptr},
                {"is_flagged", 0},
                {"notification_sent", 1},
                {"review_status", "approved"},
                {"reward_amount", 0},
                {"ranking", 3},
                {"created_at", kClock - index * 86400LL - 100},
                {"commentable", item}}}};
}

// Index 0 is a sender with a user name and a picture; other indexes have null for both, so two
// requests cover both forms. The accept and ignore paths take the sender's id, not the request's
// own id, which counts up from 301.
Json friendRequest(int index) {
  const int sender = notification_routes::kFirstSender + index;
  Json user = index == 0 ? Json{{"id", sender},        {"user_id", sender},         {"first_name", "Ada"},
                                {"last_name", "Obi"},  {"display_name", "Ada Obi"}, {"username", "adaobi"},
                                {"email", ""},         {"image", "ada.png"},        {"phone", nullptr},
                                {"phone_ext", nullptr}}
                         : Json{{"id", sender},
                                {"user_id", sender},
                                {"first_name", "Chidi"},
                                {"last_name", "Okafor"},
                                {"display_name", "Chidi Okafor"},
                                {"username", nullptr},
                                {"email", ""},
                                {"image", nullptr},
                                {"phone", nullptr},
                                {"phone_ext", nullptr}};
  return Json{{"id", 301 + index}, {"sender_user_id", sender}, {"target_user_id", 70},
              {"status", 0},       {"updated_at", kClock},     {"sender_user", user}};
}

// What the demo member has left: deleted notifications and answered requests go.
struct Store {
  // One lock covers both sets, so the counter reply reads them as they stood at a single moment.
  std::mutex lock;
  std::set<int> deleted;
  // Holds the senders' ids, whether accepted or ignored; which of the two it was is not kept.
  std::set<int> answered;
};

}  // namespace

// A count of 0 gives an empty list, 1 the first notice, and 2 or more both, so a larger count adds
// nothing.
std::string notification_routes::newsReply(int count) {
  Json list = Json::array();
  if (count > 0)
    list.push_back(Json{{"id", 88},
                        {"blog_id", 12},
                        {"message", "A new comment was added to a post you follow. Read what other students said."},
                        {"message_type", "reply"},
                        {"sender_name", "Ada Obi"},
                        {"email_subject", "New reply on JAMB 2025 registration guide"},
                        {"status", 1},
                        {"created_by", 57},
                        {"created_at", kClock},
                        {"blog", {{"id", 12}, {"title", "JAMB 2025 registration guide"}, {"comments_count", 34}}}});
  if (count > 1)
    list.push_back(Json{{"id", 89},
                        {"blog_id", 13},
                        {"message", "Screening dates for the 2025 post-UTME have been published."},
                        {"message_type", "post"},
                        {"sender_name", "Kelvora"},
                        {"email_subject", "Post-UTME screening dates are out"},
                        {"status", 1},
                        {"created_by", 1},
                        {"created_at", kClock - 172800},
                        {"blog", {{"id", 13}, {"title", "Post-UTME screening dates"}, {"comments_count", 0}}}});
  return Json{{"status", 1}, {"message", "ok"}, {"data", {{"notifications", list}}}}.dump();
}

// `total` and `currentPage` are sent as given and not checked against `count`, so a caller can
// describe one page of a longer list, such as 2 items with a total of 40.
std::string notification_routes::commentsReply(int count, int currentPage, int total) {
  Json data = Json::array();
  for (int i = 0; i < count; ++i) data.push_back(commentNotification(i));
  return Json{
      {"status", 1}, {"message", "ok"}, {"data", {{"current_page", currentPage}, {"total", total}, {"data", data}}}}
      .dump();
}

// Lists the requests from index 0 on, answered or not; the installed GET route builds its own list
// from the store.
std::string notification_routes::requestsReply(int count) {
  Json data = Json::array();
  for (int i = 0; i < count; ++i) data.push_back(friendRequest(i));
  return Json{{"status", 1}, {"message", "ok"}, {"data", {{"current_page", 1}, {"data", data}}}}.dump();
}

void notification_routes::install(FakeService& service) {
  // The handlers that use the store each hold a shared pointer to it, which keeps it alive after
  // install() returns. Another call of install() starts with a new, empty store.
  auto store = std::make_shared<Store>();
  service.handle("GET", "/api/blog/v2/notifications",
                 [](const RecordedRequest&) { return FakeReply::json(200, newsReply(2)); });
  service.handle("GET", "/api/comments/v2/notifications", [store](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    std::lock_guard guard(store->lock);
    Json data = Json::array();
    // Walks the fixed range of ids and skips the deleted ones, so the remaining notifications keep
    // their ids and contents. They all go out as page 1, whatever page is asked for.
    for (int i = 0; i < kCommentNotificationCount; ++i)
      if (!store->deleted.count(kFirstCommentNotification + i)) data.push_back(commentNotification(i));
    const auto total = data.size();
    return reply(
        200, Json{{"status", 1}, {"message", "ok"}, {"data", {{"current_page", 1}, {"total", total}, {"data", data}}}});
  });
  for (int i = 0; i < kCommentNotificationCount; ++i) {
    const int id = kFirstCommentNotification + i;
    service.handle("DELETE", "/api/comments/v2/notifications/" + std::to_string(id),
                   [store, id](const RecordedRequest& request) {
                     if (!signedIn(request)) return unauthenticated();
                     std::lock_guard guard(store->lock);
                     // insert() tells whether the id was new, so the check and the change are one
                     // step under the lock. A second DELETE of the same id gets status 0, though
                     // the HTTP code stays 200.
                     if (!store->deleted.insert(id).second)
                       return reply(200, Json{{"status", 0}, {"message", "Notification not found"}});
                     return reply(200, Json{{"status", 1}, {"message", "Notification removed"}});
                   });
  }
  service.handle("GET", "/api/members/friend-requests", [store](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    std::lock_guard guard(store->lock);
    Json data = Json::array();
    for (int i = 0; i < kRequestCount; ++i)
      if (!store->answered.count(kFirstSender + i)) data.push_back(friendRequest(i));
    return reply(200, Json{{"status", 1}, {"message", "ok"}, {"data", {{"current_page", 1}, {"data", data}}}});
  });
  // The element has to be a std::string: the path below joins a literal with it, which two
  // character pointers could not do. Each lambda keeps its own copy.
  for (const std::string answer : {"accept", "ignore"}) {
    for (int i = 0; i < kRequestCount; ++i) {
      const int sender = kFirstSender + i;
      service.handle("POST", "/api/members/" + answer + "-request/" + std::to_string(sender),
                     [store, sender, answer](const RecordedRequest& request) {
                       if (!signedIn(request)) return unauthenticated();
                       std::lock_guard guard(store->lock);
                       // Both answers share one set, so a sender can be answered once: accepting
                       // and then ignoring gives 400 in the body, with the HTTP code still 200.
                       if (!store->answered.insert(sender).second)
                         return reply(200, Json{{"status", 400}, {"message", "Friend request not found"}});
                       return reply(200, Json{{"status", 1},
                                              {"message", answer == "accept" ? "Friend request accepted"
                                                                             : "Friend request ignored"}});
                     });
    }
  }
  service.handle("GET", "/api/notification_count", [store](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    std::lock_guard guard(store->lock);
    // Subtracting is enough because the handlers above insert just the ids they were installed
    // for, and a set holds each id once, so neither counter falls below 0. The inbox counter is a
    // fixed 3.
    const auto comments = kCommentNotificationCount - static_cast<int>(store->deleted.size());
    const auto friends = kRequestCount - static_cast<int>(store->answered.size());
    return reply(200, Json{{"status", 1},
                           {"message", "ok"},
                           {"data",
                            {{"comment_notification_count", comments},
                             {"inbox_notification_count", 3},
                             {"friend_notification_count", friends}}}});
  });
}
