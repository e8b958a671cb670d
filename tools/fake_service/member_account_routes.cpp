/*
 * Serves the demo member's account lists and lets the member delete groups, with each handler here
 * turning away a caller who is not signed in before it does anything else. The fixed rows come
 * from plain functions of small numbers, so the same number gives the same row on each call. What
 * changes while the service runs lies in shared objects: the group list and the group deletions
 * work on one GroupStore, the orders list leaves out what the order deletion record contains, and
 * the reminder list adds those of the reminder book.
 */
#include "fake_service/member_account_routes.h"
#include "fake_service/order_deletion_routes.h"
#include "fake_service/route_helpers.h"
#include "fake_service/store_routes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::kClock;
using route_helpers::kDemoMember;
using route_helpers::queryNumber;
using route_helpers::reply;
using route_helpers::signedIn;
using route_helpers::unauthenticated;

// Takes the group's running number, counted from 1, not its id on the wire: number 8 has id 508.
// The 500 here must stay one below kFirstGroupId, by which the delete routes are numbered. Status
// and subject both repeat every six numbers, so number 8 is a "disapproved" Biology group (8 % 6 =
// 2).
Json groupRow(int id) {
  // The order matters: it decides which numbers can be deleted. Among 30 groups the lower-case
  // "disapproved" falls on 2, 8, 14, 20 and 26, and number 8 must keep it to be the refused one.
  static const std::vector<std::string> statuses = {"approved",    "pending",  "disapproved",
                                                    "Disapproved", "archived", ""};
  static const std::vector<std::string> subjects = {"Physics",     "Chemistry", "Biology",
                                                    "Mathematics", "English",   "Economics"};
  const std::string title = subjects[id % subjects.size()] + " study circle " + std::to_string(id);
  return Json{{"id", 500 + id},
              {"title", title},
              {"slug", "member-group-" + std::to_string(id)},
              {"description", "Past questions and notes shared by the members."},
              {"image", nullptr},
              {"members_count", 4 + (id * 7) % 40},
              {"group_type", id % 3 == 0 ? "closed" : "open"},
              {"is_member", true},
              {"created_at", kClock - id * 86400LL},
              {"institution_id", nullptr},
              {"created_by", kDemoMember},
              {"is_featured", 0},
              {"is_kelvora", 0},
              {"show_phone", 0},
              {"show_email", 0},
              {"institution", nullptr},
              {"user", nullptr},
              {"achieved_comments_at", nullptr},
              {"review_status", statuses[id % statuses.size()]}};
}

// The demo orders the member may try to delete.
const std::vector<int> kDemoOrderIds = {1042, 7, 77, 78, 79, 80};

Json reminders() {
  const Json news{{"id", 301},
                  {"title", "Open day at the state university"},
                  {"slug", "open-day"},
                  {"date_posted", "2024-12-01"},
                  {"image", "news-2.png"},
                  {"description", "<p>Visit the faculties and meet the lecturers.</p>"},
                  {"published_at", kClock}};
  const Json withNews{{"id", 41},
                      {"title", "University open day"},
                      {"slug", "university-open-day"},
                      {"event_date", "2025-01-20"},
                      {"created_at", kClock},
                      {"description", nullptr},
                      {"end_date", nullptr},
                      {"news_ref", news}};
  const Json bare{{"id", 42},
                  {"title", "Mock examination"},
                  {"slug", "mock-examination"},
                  {"event_date", "2025-02-03"},
                  {"created_at", kClock},
                  {"description", nullptr},
                  {"end_date", nullptr},
                  {"news_ref", nullptr}};
  // The two rows differ in status as well as in their event, so a single reply shows both values;
  // the reminder dates lie one and two days after kClock.
  return Json::array(
      {Json{{"id", 1}, {"user_id", kDemoMember}, {"reminder_date", kClock + 86400}, {"status", 1}, {"event", withNews}},
       Json{{"id", 2},
            {"user_id", kDemoMember},
            {"reminder_date", kClock + 2 * 86400},
            {"status", 0},
            {"event", bare}}});
}

// The first name repeats every 13 ids, and the id in the last name keeps people apart: 215 % 13 =
// 7 gives "Halima Member215". The same id gives the same person in both connection lists.
Json person(int id) {
  static const std::vector<std::string> first = {"Amaka",  "Bayo",    "Chioma", "Dayo", "Efe",  "Femi", "Gbenga",
                                                 "Halima", "Ibrahim", "Jide",   "Kemi", "Lola", "Musa"};
  const std::string name = first[id % first.size()];
  return Json{{"id", id},
              {"user_id", id},
              {"first_name", name},
              {"last_name", "Member" + std::to_string(id)},
              {"display_name", name + " Member" + std::to_string(id)},
              {"username", "member" + std::to_string(id)},
              {"image", nullptr}};
}

// One page of a list of `count` relations; followers follow the demo member, following the other way.
Json connectionPage(const std::string& list, int count, long long page, bool followers) {
  Json rows = Json::array();
  // Pages count from 1, and the route raises smaller numbers to 1 before calling, so this index is
  // not negative. Page 2 starts at index 10; a page past the end gives no rows.
  const long long first = (page - 1) * member_account_routes::kConnectionsPage;
  for (long long i = first; i < std::min<long long>(count, first + member_account_routes::kConnectionsPage); ++i) {
    // Followers 200-224 and following 215-226: the ten from 215 to 224 are followed back.
    const int other = followers ? 200 + static_cast<int>(i) : 215 + static_cast<int>(i);
    // The two bases keep the relation ids of the lists apart: followers have 1000 to 1024,
    // following 2000 to 2011.
    rows.push_back(Json{{"id", (followers ? 1000 : 2000) + i},
                        {"sender_user_id", followers ? other : kDemoMember},
                        {"target_user_id", followers ? kDemoMember : other},
                        {"status", 1},
                        {"sender_user", followers ? person(other) : person(kDemoMember)},
                        {"target_user", followers ? person(kDemoMember) : person(other)}});
  }
  // Rounds up to whole pages: 25 relations make 34 / 10 = 3 pages and 12 make 21 / 10 = 2. An
  // empty list still counts as one page.
  const long long last = std::max<long long>(
      1, (count + member_account_routes::kConnectionsPage - 1) / member_account_routes::kConnectionsPage);
  // The links carry only this list's page parameter, so following one sets the other list back to
  // its default, page 1.
  const std::string base = "/api/members/follower-following?" + list + "=";
  return Json{{"data", rows},
              {"current_page", page},
              {"total", count},
              {"next_page_url", page < last ? Json(base + std::to_string(page + 1)) : Json(nullptr)},
              {"prev_page_url", page > 1 ? Json(base + std::to_string(page - 1)) : Json(nullptr)}};
}

// The member's groups as the demo service holds them: those deleted are gone for good.
struct GroupStore {
  // Guards the deleted set, which requests on several threads may read and change at once. The
  // count is set before the routes are registered and stays as it is.
  std::mutex mutex;
  int count = 0;
  // Running numbers from 1 to count, not ids on the wire.
  std::set<int> deleted;

  // Gives a copy in ascending order, so the caller can page through it without the lock. A
  // deletion moves later groups up: once number 2 is gone, offset 1 gives number 3.
  std::vector<int> remaining() {
    std::lock_guard lock(mutex);
    std::vector<int> ids;
    for (int id = 1; id <= count; ++id)
      if (!deleted.count(id)) ids.push_back(id);
    return ids;
  }

  // Holds the lock from the check to the insert, so of two simultaneous deletions of one group the
  // first gets 200 and the second 404.
  FakeReply remove(int id) {
    std::lock_guard lock(mutex);
    if (deleted.count(id)) return reply(404, Json{{"status", 0}, {"message", "Group not found"}});
    const Json row = groupRow(id);
    // Must come before the status check: this group is "disapproved" and would otherwise be
    // deleted.
    if (row["id"] == member_account_routes::kUndeletableGroupId)
      return reply(403, Json{{"status", 0}, {"message", member_account_routes::kUndeletableMessage}});
    // The comparison is exact, so the groups with the capitalised "Disapproved" are refused too.
    if (row["review_status"] != "disapproved")
      return reply(403, Json{{"status", 0}, {"message", "Only a disapproved group can be deleted"}});
    deleted.insert(id);
    return reply(200, Json{{"status", 1}, {"message", "Group deleted"}});
  }
};

}  // namespace

void member_account_routes::install(FakeService& service, int groupCount,
                                    std::shared_ptr<const ReminderBook> setReminders) {
  // The group handlers each hold a share of this store, which keeps it alive after install()
  // returns.
  auto store = std::make_shared<GroupStore>();
  store->count = groupCount;
  service.handle("GET", "/api/groups/member/groups", [store](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    // A limit of 0 still gives one row, and 500 is cut to 100; without the parameter a page has 22
    // rows.
    const long long limit = std::clamp<long long>(queryNumber(request, "limit", 22), 1, 100);
    const long long offset = queryNumber(request, "offset", 0);
    const std::vector<int> ids = store->remaining();
    Json groups = Json::array();
    for (long long i = offset; i < std::min<long long>(static_cast<long long>(ids.size()), offset + limit); ++i)
      groups.push_back(groupRow(ids[static_cast<std::size_t>(i)]));
    return reply(200, Json{{"status", 1}, {"data", {{"groups", groups}}}});
  });
  // One route per demo group, so other ids still reach the data folder's answers.
  for (int id = 1; id <= groupCount; ++id)
    service.handle("DELETE", "/api/groups/member/groups/" + std::to_string(kFirstGroupId - 1 + id),
                   [store, id](const RecordedRequest& request) {
                     if (!signedIn(request)) return unauthenticated();
                     // Passes the running number, not the id in the path: the route ending in 508
                     // removes number 8.
                     return store->remove(id);
                   });
  const std::shared_ptr<order_deletion_routes::DeletedOrders> deletedOrders =
      order_deletion_routes::install(service, kDemoOrderIds);
  service.handle("GET", "/api/orders/member/orders", [deletedOrders](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    // The store's own rows, so that the list and an order's details agree.
    const std::map<std::int64_t, Json> table = StoreRoutes::demoOrders();
    // The rows follow the order of kDemoOrderIds, so 1042 comes before 7, not the map's order by
    // id. at() throws for a missing key, so an id added to kDemoOrderIds must also exist in
    // StoreRoutes::demoOrders().
    Json kept = Json::array();
    for (const int id : kDemoOrderIds)
      if (!deletedOrders->contains(id)) kept.push_back(table.at(id));
    return reply(200, Json{{"status", 1}, {"data", {{"orders", {{"data", kept}}}}}});
  });
  service.handle("GET", "/api/events/member/event/reminder", [setReminders](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    Json list = reminders();
    // The book is optional, and null leaves just the demo reminders. It is read on each request,
    // so reminders set after start-up are listed too.
    if (setReminders)
      for (const Json& reminder : setReminders->list()) list.push_back(reminder);
    return reply(200, Json{{"status", 1}, {"data", {{"reminders", {{"data", list}}}}}});
  });
  service.handle("GET", "/api/materials/downloads", [](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    return reply(
        200,
        Json{{"status", 1},
             {"data",
              Json::array(
                  {Json{{"id", 1},
                        {"created_at", kClock},
                        {"material", {{"title", "JAMB Physics notes"}, {"file", "jamb-physics-notes.pdf"}}}},
                   Json{{"id", 2},
                        {"created_at", kClock - 86400},
                        {"material", {{"title", "WAEC English summary"}, {"file", "waec-english-summary.pdf"}}}}})}});
  });
  service.handle("GET", "/api/members/follower-following", [](const RecordedRequest& request) {
    if (!signedIn(request)) return unauthenticated();
    // One reply carries both lists, each with a page number of its own; a missing number or one
    // below 1 means the first page.
    const long long followersPage = std::max<long long>(1, queryNumber(request, "fr_page", 1));
    const long long followingPage = std::max<long long>(1, queryNumber(request, "fi_page", 1));
    return reply(200, Json{{"status", 1},
                           {"data",
                            {{"follower", connectionPage("fr_page", kFollowerCount, followersPage, true)},
                             {"following", connectionPage("fi_page", kFollowingCount, followingPage, false)}}}});
  });
}
