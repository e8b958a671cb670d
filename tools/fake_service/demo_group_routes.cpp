/*
 * Answers the group directory, group details, creation and joining from one in-memory vector of
 * groups. Each handler works out who is calling, takes the state's mutex, picks or changes stored
 * groups and replies in JSON; the list and the details share one group writer. Seeding has to come
 * before the routes are installed, because it fills the vector without the lock. The seeded values
 * come from arithmetic on the group id, so every run starts with the same groups.
 */
#include "fake_service/demo_group_routes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/route_helpers.h"

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::lower;
using route_helpers::refusal;
using route_helpers::reply;
using route_helpers::unsignedNumber;

struct Institution {
  int id;
  std::string title;
  std::string acronym;
};

const std::vector<Institution> kGroupInstitutions = {
    {3, "University of Lagos", "UNILAG"}, {7, "Obafemi Awolowo University", "OAU"}, {12, "University of Ibadan", "UI"}};

const std::vector<std::string> kGroupTopics = {"Mathematics", "English",   "Physics",    "Chemistry",
                                               "Biology",     "Economics", "Government", "Literature"};

// One group as kept in memory. membersCount is a copy of members.size() and must be set again
// whenever members changes, since groupJson() and the popularity sort read only the count.
struct StoredGroup {
  int id = 0;
  std::string title;
  std::string slug;
  std::string description;
  std::string image;  // empty: none
  int membersCount = 0;
  std::string groupType;
  long long createdAt = 0;
  long long lastActive = 0;
  std::optional<int> institutionId;
  std::optional<int> createdBy;  // the admin's member id
  int isFeatured = 0;
  int isKelvora = 0;
  int showPhone = 0;
  int showEmail = 0;
  std::optional<long long> achievedCommentsAt;
  std::string reviewStatus;
  std::set<int> members;
  std::set<int> applicants;
  // What each member who joined here chose to share with the admin.
  std::map<int, bool> shareContact;
};

// A title reduced to a slug: lower-case letters and digits joined by dashes.
std::string slugOf(const std::string& title, int id) {
  std::string slug;
  for (char c : lower(title)) {
    // The cast keeps bytes above 127 from reaching isalnum as negative values, which is undefined
    // behaviour. A run of other characters gives one dash, and none is put at the start.
    if (std::isalnum(static_cast<unsigned char>(c)))
      slug += c;
    else if (!slug.empty() && slug.back() != '-')
      slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  // The id at the end keeps slugs apart when two titles are equal, and a title without letters or
  // digits still gets a slug. "C++ & Maths!" with id 57 first becomes "c-maths-", loses the last
  // dash and ends as "c-maths-57".
  return (slug.empty() ? "group" : slug) + "-" + std::to_string(id);
}

Json adminJson(int id) {
  const std::string name = id == DemoChatRoutes::kDemoMemberId ? "Ada" : "Member" + std::to_string(id);
  return Json{{"id", id},
              {"user_id", id},
              {"first_name", name},
              {"last_name", "Obi"},
              {"display_name", name + " Obi"},
              {"username", lower(name)},
              {"image", ""}};
}

}  // namespace

struct DemoGroupRoutes::State {
  std::mutex mutex;
  std::vector<StoredGroup> groups;
  std::string host;

  // Numbers the groups from 1 up without gaps, which create() relies on when it takes the next id
  // from the size.
  void seed() {
    const long long base = 1700000000;
    for (int id = 1; id <= kGroupCount; ++id) {
      StoredGroup g;
      g.id = id;
      const std::string& topic = kGroupTopics[static_cast<std::size_t>(id - 1) % kGroupTopics.size()];
      g.title = topic + (id % 3 == 0 ? " Study Circle " : " Practice Group ") + std::to_string(id);
      g.slug = slugOf(g.title, id);
      g.description = "Students preparing " + topic + " together: questions, answers and tips.";
      g.image = id % 4 == 0 ? "" : "group-" + std::to_string(id) + ".png";
      g.groupType = id % 5 == 0 ? "closed" : "open";
      g.createdAt = base + id * 86400LL;
      // 37 and 56 share no factor, so each seeded group gets an hour of its own and the order by
      // activity has no ties among them: group 3 (111 % 56 = 55) comes first and group 56 (0)
      // last.
      g.lastActive = base + ((id * 37) % kGroupCount) * 3600LL;
      // Groups with remainder 1 have no school. Remainder 0 takes the list's first row (id 3) and
      // remainder 2 its third (id 12).
      if (id % 3 != 1)
        g.institutionId = kGroupInstitutions[static_cast<std::size_t>(id) % kGroupInstitutions.size()].id;
      if (id % 6 != 0) g.createdBy = 57 + id % 4;
      g.isFeatured = id % 7 == 0 || id <= 2 ? 1 : 0;
      g.isKelvora = id % 11 == 0 ? 1 : 0;
      g.showPhone = id % 2;
      g.showEmail = 1 - id % 2;
      // Groups 1 and 2 are archived where their conversations' older posts end.
      if (id <= 2) g.achievedCommentsAt = CommentRoutes::kArchiveMarker;
      if (id % 9 == 0) g.achievedCommentsAt = base + 500;
      g.reviewStatus = "approved";
      // Gives 3 to 32 members numbered from 100: group 1 has 3 + 13 = 16. The demo member's id
      // lies outside that range, so adding it makes 17, and the count is read only after that.
      for (int m = 0; m < 3 + (id * 13) % 30; ++m) g.members.insert(100 + m);
      if (id == 1 || id == 4) g.members.insert(DemoChatRoutes::kDemoMemberId);
      g.membersCount = static_cast<int>(g.members.size());
      groups.push_back(std::move(g));
    }
  }

  // Writes a group in the form shared by the list and the details. Optional fields go out as null
  // rather than being left out, and is_member is null for a caller without the token, which
  // differs from false for a known caller who is not a member.
  Json groupJson(const StoredGroup& g, std::optional<int> caller) const {
    Json institution = nullptr;
    for (const Institution& i : kGroupInstitutions)
      if (g.institutionId && i.id == *g.institutionId)
        institution = Json{{"id", i.id}, {"title", i.title}, {"acronym", i.acronym}};
    return Json{{"id", g.id},
                {"title", g.title},
                {"slug", g.slug},
                {"description", g.description},
                {"image", g.image.empty() ? Json(nullptr) : Json(g.image)},
                {"members_count", g.membersCount},
                {"group_type", g.groupType},
                {"is_member", caller ? Json(g.members.count(*caller) > 0) : Json(nullptr)},
                {"created_at", g.createdAt},
                {"institution_id", g.institutionId ? Json(*g.institutionId) : Json(nullptr)},
                {"created_by", g.createdBy ? Json(*g.createdBy) : Json(nullptr)},
                {"is_featured", g.isFeatured},
                {"is_kelvora", g.isKelvora},
                {"show_phone", g.showPhone},
                {"show_email", g.showEmail},
                {"institution", institution},
                {"user", g.createdBy ? adminJson(*g.createdBy) : Json(nullptr)},
                {"achieved_comments_at", g.achievedCommentsAt ? Json(*g.achievedCommentsAt) : Json(nullptr)},
                {"review_status", g.reviewStatus}};
  }

  // Group 2's gallery runs to five pages, group 1's to two; every other group has its id
  // modulo 3.
  static int pictureCountOf(int id) { return id == 2 ? 30 : id == 1 ? 8 : id % 3; }
  // Past the six pictures drawn for a group, its pictures come round again under their names.
  static std::string pictureName(int id, int i) {
    // Only groups 1 and 2 have more pictures than drawings: photo 8 of group 1 becomes (8 - 1) % 6
    // + 1 = 2. In the others the count equals the drawn number, so the modulo, which would divide
    // by zero where drawn is 0, is never reached.
    const int drawn = id <= 2 ? 6 : id % 3;
    return "group-" + std::to_string(id) + "-photo-" + std::to_string(i > drawn ? (i - 1) % drawn + 1 : i) + ".png";
  }

  // Compares the whole header, so a missing header and another token both give no caller. The
  // reading routes then answer anonymously and the writing routes refuse with 401.
  static std::optional<int> caller(const RecordedRequest& request) {
    return request.header("Authorization") == "Bearer " + DemoChatRoutes::kDemoToken
               ? std::optional<int>(DemoChatRoutes::kDemoMemberId)
               : std::nullopt;
  }

  // A closed group whose admin approves each applicant; the other closed groups (every tenth)
  // take a member at once, as an open group does.
  static bool strict(const StoredGroup& g) { return g.groupType == "closed" && g.id % 10 != 0; }

  // The pointer is good only while the mutex is held, because a push_back in create() may move the
  // groups.
  StoredGroup* find(const std::string& slug) {
    for (StoredGroup& g : groups)
      if (g.slug == slug) return &g;
    return nullptr;
  }

  FakeReply list(const RecordedRequest& request) {
    std::lock_guard lock(mutex);
    const std::optional<int> who = caller(request);
    // Text that is no number falls back to 22 rows and larger limits are cut to 100; a limit of 0
    // gives an empty page.
    const long long limit = std::min(unsignedNumber(request.queryValue("limit").value_or("22")).value_or(22), 100LL);
    const long long offset = unsignedNumber(request.queryValue("offset").value_or("0")).value_or(0);
    const std::string keyword = lower(request.queryValue("keyword").value_or(""));
    const std::optional<long long> school = unsignedNumber(request.queryValue("school").value_or(""));
    const std::string filter = request.queryValue("filter").value_or("");
    std::vector<const StoredGroup*> rows;
    for (const StoredGroup& g : groups) {
      if (!keyword.empty() && lower(g.title).find(keyword) == std::string::npos) continue;
      if (school && (!g.institutionId || *g.institutionId != *school)) continue;
      if (filter == "all_featured" && !g.isFeatured) continue;
      if (filter == "all_kelvora" && !g.isKelvora) continue;
      rows.push_back(&g);
    }
    // Sorts descending by the given key. Being stable, it keeps equal groups in id order, so pages
    // with different offsets fit together.
    auto by = [&rows](auto key) {
      std::stable_sort(rows.begin(), rows.end(),
                       [&key](const StoredGroup* a, const StoredGroup* b) { return key(*a) > key(*b); });
    };
    if (filter == "new") by([](const StoredGroup& g) { return g.createdAt; });
    if (filter == "recent_active") by([](const StoredGroup& g) { return g.lastActive; });
    if (filter == "most_popular") by([](const StoredGroup& g) { return static_cast<long long>(g.membersCount); });
    Json page = Json::array();
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < rows.size() && page.size() < static_cast<std::size_t>(limit); ++i)
      page.push_back(groupJson(*rows[i], who));
    // Taken from all groups and not from rows, so keyword, school, sort and offset leave this list
    // unchanged.
    Json featured = Json::array();
    for (const StoredGroup& g : groups)
      if (g.isFeatured && featured.size() < 5) featured.push_back(groupJson(g, who));
    return reply(200, Json{{"status", 1}, {"data", {{"groups", page}, {"featured_groups", featured}}}});
  }

  FakeReply details(const RecordedRequest& request) {
    std::lock_guard lock(mutex);
    const std::string slug = request.path.substr(std::string("/api/groups/").size());
    const StoredGroup* g = find(slug);
    if (!g) return refusal(404, "Group not found");
    const std::optional<int> who = caller(request);
    // A page of members (10) and of the gallery (6), each with its link to the next: the links
    // name the same details with the page of that list, as the service's paginators do.
    const std::string self = host + "/api/groups/" + g->slug;
    auto pageOf = [&request](const char* key) {
      return static_cast<int>(std::max(1LL, unsignedNumber(request.queryValue(key).value_or("1")).value_or(1)));
    };
    auto paginator = [&self](Json rows, int page, int perPage, std::size_t total, const char* key) {
      auto link = [&](int p) -> Json {
        // A page exists when the index of its first row lies below the total. With 8 pictures at 6
        // a page, page 2 starts at 6 and gets a link, while page 3 would start at 12 and gets
        // null.
        if (p < 1 || static_cast<std::size_t>(p - 1) * perPage >= total) return nullptr;
        return self + "?" + key + "=" + std::to_string(p);
      };
      return Json{{"data", std::move(rows)},
                  {"current_page", page},
                  {"next_page_url", link(page + 1)},
                  {"prev_page_url", page > 1 ? link(page - 1) : Json(nullptr)},
                  {"total", total}};
    };
    const int membersPage = pageOf("members_page");
    Json memberRows = Json::array();
    int index = 0;
    // The set is sorted by id, which gives the pages a fixed order and puts the demo member (70)
    // ahead of those numbered from 100.
    for (int memberId : g->members) {
      if (index++ < (membersPage - 1) * 10) continue;
      if (memberRows.size() == 10) break;
      Json user = memberId == 100 + g->id % 7 ? Json(nullptr)  // an account since deleted
                                              : Json{{"id", memberId},
                                                     {"display_name", "Student " + std::to_string(memberId)},
                                                     {"first_name", "Student"},
                                                     {"last_name", std::to_string(memberId)},
                                                     {"image", nullptr}};
      const auto share = g->shareContact.find(memberId);
      memberRows.push_back(Json{{"id", g->id * 1000 + memberId},
                                {"user", user},
                                {"share_contact", share == g->shareContact.end() || share->second ? 1 : 0},
                                {"status", 1}});
    }
    Json members = paginator(memberRows, membersPage, 10, g->members.size(), "members_page");
    const int picturesPage = pageOf("images_page");
    const int pictureCount = pictureCountOf(g->id);
    Json pictures = Json::array();
    for (int i = (picturesPage - 1) * 6 + 1; i <= std::min(pictureCount, picturesPage * 6); ++i)
      pictures.push_back(Json{{"filename", pictureName(g->id, i)}, {"comment_id", g->id * 100 + i}});
    Json gallery = paginator(pictures, picturesPage, 6, static_cast<std::size_t>(pictureCount), "images_page");
    // is_group_admin needs the test of who: two empty optionals compare equal, so without it an
    // anonymous caller would be the admin of a group that has none.
    return reply(200, Json{{"status", 1},
                           {"data",
                            {{"members", members},
                             {"comment_images", gallery},
                             {"group", groupJson(*g, who)},
                             {"has_applied", who && g->applicants.count(*who) ? 1 : 0},
                             {"is_group_admin", who && g->createdBy == who ? 1 : 0},
                             {"strict_mode", strict(*g) ? 1 : 0}}}});
  }

  // Reads the form's parts, checks them and stores the new group with the caller as admin and
  // first member. Parsing and checking work on a local group, so a refusal leaves the shared state
  // unchanged.
  FakeReply create(const RecordedRequest& request) {
    const std::optional<int> who = caller(request);
    if (!who) return refusal(401, "Unauthorized");
    StoredGroup g;
    for (const RecordedPart& part : request.parts) {
      if (part.name == "title") g.title = part.content;
      if (part.name == "description") g.description = part.content;
      if (part.name == "institution_id") {
        if (auto id = unsignedNumber(part.content)) g.institutionId = static_cast<int>(*id);
      }
      if (part.name == "group_type") g.groupType = part.content;
      if (part.name == "show_email") g.showEmail = part.content == "1";
      if (part.name == "show_phone") g.showPhone = part.content == "1";
      // Only the size of the upload is used: 2048 bytes give the name created-2048.png. An empty
      // part counts as no picture.
      if (part.name == "image" && !part.content.empty())
        g.image = "created-" + std::to_string(part.content.size()) + ".png";
    }
    if (g.title.empty() || g.description.empty()) return refusal(422, "The title and description are required");
    if (g.groupType != "open" && g.groupType != "closed") return refusal(422, "Choose an open or closed group");
    std::lock_guard lock(mutex);
    // Taken under the lock, so that two creations at once cannot get the same id. The first group
    // after the 56 seeded ones gets 57.
    g.id = static_cast<int>(groups.size()) + 1;
    g.slug = slugOf(g.title, g.id);
    g.createdAt = g.lastActive = static_cast<long long>(std::time(nullptr));
    g.createdBy = *who;
    g.members.insert(*who);
    g.membersCount = 1;
    g.reviewStatus = "pending";
    groups.push_back(std::move(g));
    return reply(200, Json{{"status", 1}, {"data", {{"message", "Group created successfully"}}}});
  }

  // Adds the caller to an open group or records an application for a strict one. The form is
  // checked before the slug is looked up, so a bad action gives 400 even for an unknown group. A
  // repeated join changes nothing, not even the stored contact choice.
  FakeReply join(const RecordedRequest& request) {
    const std::optional<int> who = caller(request);
    if (!who) return refusal(401, "Unauthorized");
    if (demo_routes::formValue(request.body, "btn_action") != "join_group") return refusal(400, "Unknown action");
    const std::string share = demo_routes::formValue(request.body, "share_contact").value_or("");
    if (!share.empty() && share != "0" && share != "1") return refusal(422, "share_contact is 0 or 1");
    std::lock_guard lock(mutex);
    StoredGroup* g = find(request.path.substr(std::string("/api/groups/action/").size()));
    if (!g) return refusal(404, "Group not found");
    if (g->members.count(*who))
      return reply(200, Json{{"status", 1}, {"data", {{"message", "You are already a member"}}}});
    // Stored before the branch, so that an applicant's choice is kept as well as a new member's;
    // leaving the field out records nothing.
    if (!share.empty()) g->shareContact[*who] = share == "1";
    if (strict(*g)) {
      g->applicants.insert(*who);
      return reply(200,
                   Json{{"status", 1}, {"data", {{"message", "Your request to join has been sent to the admin"}}}});
    }
    g->members.insert(*who);
    g->membersCount = static_cast<int>(g->members.size());
    return reply(200, Json{{"status", 1}, {"data", {{"message", "You have joined the group"}}}});
  }
};

// Each handler captures a shared_ptr of its own, which is what keeps the state alive. The host is
// needed for the page links in the details.
DemoGroupRoutes::DemoGroupRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  state_->host = service.baseUrl();
  state_->seed();
  std::shared_ptr<State> state = state_;
  service.handle("GET", "/api/groups", [state](const RecordedRequest& r) { return state->list(r); });
  service.handle("POST", "/api/groups/member/groups", [state](const RecordedRequest& r) { return state->create(r); });
  service.handlePrefix("POST", "/api/groups/action/", [state](const RecordedRequest& r) { return state->join(r); });
  service.handlePrefix("GET", "/api/groups/", [state](const RecordedRequest& r) { return state->details(r); });
}
