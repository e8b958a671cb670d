/*
 * Serves member profiles, the follow and unfollow calls, and each member's activity lists with
 * their figures. One profile bundle is read from the data folder at construction; the profiles of
 * other members are copies of it with fields worked out from the id, and the activity rows are
 * computed from the id alone. The profile and follow handlers share one State, so a follow shows
 * in the next profile reply. The activity handlers use no shared state and ask for no token, and
 * most of the figures are counted from the very rows the lists return.
 */
#include "fake_service/member_profile_routes.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_service/auth_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/route_helpers.h"

namespace {

using Json = nlohmann::ordered_json;
using auth_routes::fileText;
using route_helpers::kClock;
using route_helpers::refusal;
using route_helpers::reply;
using route_helpers::unauthenticated;

// The handlers cut these prefixes from the path by their length, so a route must be registered
// under the same constant that its handler cuts. The closing slash belongs to the prefix, which
// leaves the id at the start of the rest.
constexpr const char* kActivitiesPrefix = "/api/members/v2/activities/";
constexpr const char* kStatsPrefix = "/api/members/v2/activity-stats/";
constexpr const char* kFollowPrefix = "/api/members/add-friend/";
constexpr const char* kUnfollowPrefix = "/api/members/unfriend/";

// A member id from the wire: digits only, within the demo's members.
std::optional<long long> memberId(const std::string& text) {
  // At most nine digits reach stoll, so it can neither overflow nor throw. Signs and spaces are
  // turned away, while leading zeros pass: "007" reads as 7.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const long long id = std::stoll(text);
  if (id <= 0 || id > MemberProfileRoutes::kLastMemberId) return std::nullopt;
  return id;
}

// Compares the whole header with the demo token, so a request without the header is simply not the
// demo member's. The id in a query proves nothing by itself.
bool isDemoViewer(const RecordedRequest& request) {
  return request.header("Authorization").value_or("") == "Bearer " + DemoChatRoutes::kDemoToken;
}

// The parts of a member's record that depend on who it is. An empty image means no picture and
// becomes null in the profile.
struct Person {
  std::string first;
  std::string last;
  std::string username;
  std::string image;
};

// Members known to the chat keep the names they have there, so both places agree. For other ids
// the names are made from the number: 57 would become "Member 57" with the username "member57".
Person personOf(long long id) {
  if (const auto* m = DemoChatRoutes::demoMember(id)) return Person{m->firstName, m->lastName, m->username, m->image};
  return Person{"Member", std::to_string(id), "member" + std::to_string(id), ""};
}

// Every demo member's activity, the same shapes for all with figures that differ by member: the
// comments are on a question, on a news post and on a post with neither title nor question; the
// exams include a fractional JAMB score, one of no questions and one with a subject id the app's
// table does not have.
Json comments(long long id) {
  // The commented post's id is taken from the post itself, so the two cannot disagree. Comment ids
  // are the member's id times 100 plus the row number, so member 7's second comment is 702 and
  // members do not share ids.
  const auto row = [id](int n, const std::string& type, const Json& post, const std::string& title) {
    return Json{{"id", id * 100 + n},
                {"commentable_type", type},
                {"commentable_id", post["id"]},
                {"comment", "<p>I think the answer is in chapter " + std::to_string(n + 2) + ".</p>"},
                {"post", post},
                {"user_id", id},
                {"parent_id", nullptr},
                {"quote_id", nullptr},
                {"is_flagged", 0},
                {"notification_sent", 1},
                {"review_status", "approved"},
                {"reward_amount", 0},
                {"ranking", 0},
                {"created_at", kClock - n * 3600LL},
                {"title", title}};
  };
  return Json::array({row(1, "question",
                          Json{{"id", 3},
                               {"title", nullptr},
                               {"slug", nullptr},
                               {"question", "Why does ice float on water?"},
                               {"image", nullptr},
                               {"created_at", kClock - 86400}},
                          "Comment on a question"),
                      row(2, "blog",
                          Json{{"id", 11},
                               {"title", "JAMB releases the new syllabus"},
                               {"slug", "jamb-new-syllabus"},
                               {"question", nullptr},
                               {"image", "news1.png"},
                               {"created_at", kClock - 2 * 86400}},
                          "Comment on a news post"),
                      row(3, "blog",
                          Json{{"id", 12},
                               {"title", nullptr},
                               {"slug", nullptr},
                               {"question", nullptr},
                               {"image", nullptr},
                               {"created_at", kClock - 3 * 86400}},
                          "Comment on a post")});
}

Json news(long long id) {
  Json rows = Json::array();
  // Odd ids get two news posts and even ids one: member 7 has two, member 8 has one. The
  // total_news figure follows, as it counts these rows.
  for (int n = 1; n <= 1 + static_cast<int>(id % 2); ++n)
    rows.push_back(Json{{"id", id * 10 + n},
                        {"title", "Study tips, part " + std::to_string(n)},
                        {"slug", "study-tips-" + std::to_string(id) + "-" + std::to_string(n)},
                        {"published_at", kClock - n * 86400LL},
                        {"date_posted", nullptr},
                        {"image", "news" + std::to_string(n) + ".png"},
                        {"description", "How to plan your revision."}});
  return rows;
}

// Both questions are the same for all members apart from their ids: member 7 has 71 and 72.
Json questions(long long id) {
  return Json::array({Json{{"id", id * 10 + 1},
                           {"cat_item_id", 2},
                           {"question", "How do I balance a redox equation?"},
                           {"image", nullptr},
                           {"created_at", kClock - 7200},
                           {"title", "Chemistry"}},
                      Json{{"id", id * 10 + 2},
                           {"cat_item_id", 4},
                           {"question", "What is the integral of 1/x?"},
                           {"image", nullptr},
                           {"created_at", kClock - 9000},
                           {"title", "Mathematics"}}});
}

Json exams(long long id) {
  // The JAMB score is passed as JSON so that it can be fractional or whole. The subjects are a
  // JSON text inside a string, as the questions and answers are, not an array.
  const auto row = [id](int n, const std::string& subjects, int total, int correct, const Json& jamb,
                        const std::string& title) {
    // The questions and answers texts hold four entries whenever the total is not 0, so a row's
    // total must be 0 or 4 to agree with them. The score is a whole percentage, 3 of 4 giving 75,
    // and a total of 0 skips the division.
    return Json{{"id", id * 10 + n},
                {"exam_id", 4 + n},
                {"user_id", id},
                {"exam_week", "2024-W" + std::to_string(10 + n)},
                {"mode", "practice"},
                {"subjects", subjects},
                {"questions", total == 0 ? "[]" : "[11,12,13,14]"},
                {"answers", total == 0 ? "[]" : "[1,0,2,3]"},
                {"total_questions", total},
                {"num_attempted", total},
                {"num_correct", correct},
                {"score", total == 0 ? 0 : correct * 100 / total},
                {"jamb_score", jamb},
                {"total_duration", 3600},
                {"time_spent", 1800 + n * 60},
                {"time_adv", 0},
                {"exam_date", kClock - n * 86400LL},
                {"source", "cbt"},
                {"title", title}};
  };
  return Json::array({row(1, "[1,2,3,4]", 4, 3, 212.5, "JAMB practice"), row(2, "[2]", 0, 0, 0, "Unfinished practice"),
                      row(3, "[1,999]", 4, 2, 180, "Mixed practice")});
}

Json adverts(long long id) {
  return Json::array({Json{{"id", id * 10 + 1},
                           {"title", "Used physics textbook"},
                           {"slug", "used-physics-textbook-" + std::to_string(id)},
                           {"category_id", 1},
                           {"price", 3500},
                           {"description", "Clean copy, a few notes in pencil."},
                           {"item_condition", "used"},
                           {"institution_id", 3},
                           {"location", "Lagos"},
                           {"show_phone", true},
                           {"send_email", nullptr},
                           {"posted_by", id},
                           {"review_status", "approved"},
                           {"views", 14},
                           {"status", "active"},
                           {"created_at", kClock - 5 * 86400},
                           {"updated_at", nullptr}}});
}

// Types are matched exactly. An unknown one gives nullopt instead of an empty array, so the route
// can answer 404.
std::optional<Json> activitiesOf(long long id, const std::string& type) {
  if (type == "comment") return comments(id);
  if (type == "blog_new_post") return news(id);
  if (type == "faq_new_post") return questions(id);
  if (type == "cbt_exam_completed") return exams(id);
  if (type == "classified_new_post") return adverts(id);
  return std::nullopt;
}

}  // namespace

// Held by shared pointer in both the MemberProfileRoutes object and the handlers, so the handlers
// do not depend on that object's lifetime.
struct MemberProfileRoutes::State {
  // Guards the followed set. The other two fields are filled in the constructor before the routes
  // are registered and are only read afterwards.
  std::mutex mutex;
  // The demo member's own profile bundle, from which the others are drawn.
  Json own;
  // The service's members: what the demo member saved shows in the member's own profile.
  std::shared_ptr<auth_routes::Members> members;
  // The ids in kFollowedAtStart must be distinct, since profile() compares the array's length with
  // the size of this set.
  std::set<long long> followed{std::begin(kFollowedAtStart), std::end(kFollowedAtStart)};

  // Another member's bundle: the demo member's, with that member's record and figures.
  Json otherProfile(long long id, bool viewerFollows) const {
    // Works on a copy, so the bundle stays as loaded. Fields not overwritten below keep the demo
    // member's values, so a personal field added to profile.json needs a line here too. The caller
    // must hold the mutex, because the followed set is read further down.
    Json data = own;
    const Person person = personOf(id);
    Json& user = data["user"];
    user["id"] = id;
    user["user_id"] = id;
    user["first_name"] = person.first;
    user["last_name"] = person.last;
    user["display_name"] = person.username;
    user["username"] = person.username;
    user["slug"] = person.username;
    user["email"] = person.username + "@example.com";
    user["image"] = person.image.empty() ? Json(nullptr) : Json(person.image);
    user["image_url"] = "";
    user["member"] = nullptr;
    // Every third member tells little about themselves: the page shows its dashes.
    const bool reserved = id % 3 == 1;
    // Ids 1, 4, 7 and so on get null here and in the other text fields, while the two status ids
    // below use 0 instead.
    user["about_me"] = reserved ? Json(nullptr) : Json("Preparing for JAMB and the post-UTME.");
    user["gender"] = reserved ? Json(nullptr) : Json(id % 2 ? "male" : "female");
    user["dob"] = reserved ? Json(nullptr) : Json(1041379200 + id * 86400);
    user["dept"] = reserved ? Json(nullptr) : Json("Mathematics");
    // Among the members who tell more, id 8 gets 1 here and id 9 gets 9; in the next field the
    // even 8 gets 7 and the odd 9 gets 2.
    user["schooling_status_id"] = reserved ? 0 : (id % 3 == 2 ? 1 : 9);
    user["relationship_interest_id"] = reserved ? 0 : (id % 2 ? 2 : 7);
    user["hobbies"] = reserved ? Json(nullptr) : Json("Football, puzzles");
    user["interest"] = reserved ? Json(nullptr) : Json("Engineering");
    user["institution"] = reserved ? Json(nullptr) : Json{{"id", 5}, {"title", "Government College Ibadan"}};
    // The demo member's follow adds one: member 9 has 3 + 2 = 5 followers, and 6 once followed.
    data["follower"] = 3 + id % 7 + (followed.count(id) ? 1 : 0);
    data["following"] = 2 + id % 5;
    // A viewer without the demo token gets false here, even when the follower count above includes
    // the demo member's follow.
    data["relationship"] = viewerFollows;
    return data;
  }

  FakeReply profile(const RecordedRequest& request) {
    const auto id = memberId(request.queryValue("user_id").value_or(""));
    if (!id) return refusal(404, "Member not found");
    // A missing or malformed viewer id is no error; the profile is then answered as for a
    // stranger.
    const auto viewer = memberId(request.queryValue("auth_id").value_or(""));
    // Only the viewer who proves who they are learns whom they follow.
    const bool demoViewer = viewer == DemoChatRoutes::kDemoMemberId && isDemoViewer(request);
    // Held to the end, so the follow state and the counts in one reply agree.
    std::lock_guard lock(mutex);
    // The bundle is null when the file could not be read or parsed, or had no data. Profiles then
    // fail with 500, while following and the activity routes still work.
    if (own.is_null()) return refusal(500, "No demo profile");
    Json data;
    if (*id == DemoChatRoutes::kDemoMemberId) {
      data = own;
      // The member record names the member by the id the rest of the service uses.
      data["user"]["id"] = *id;
      // The bundle's own count is taken to include the members followed at the start, so only the
      // change since then is added: a stored 12 becomes 13 after one new follow and 11 after one
      // of the first members is unfollowed. The length is kept signed so that the difference may
      // be negative.
      const long long atStart = std::size(kFollowedAtStart);
      data["following"] = data.value("following", 0LL) - atStart + static_cast<long long>(followed.size());
      data["relationship"] = false;
      // Comes after the copy from the bundle, so that saved values replace the file's. Without a
      // members object the file's record is shown. The State mutex is held during this call, so it
      // must not lead back into State's locking methods.
      if (members) members->showSaved(data["user"], *id);
    } else {
      data = otherProfile(*id, demoViewer && followed.count(*id) > 0);
    }
    return reply(200, Json{{"status", 1}, {"message", "Profile"}, {"data", data}});
  }

  // Serves both calls, with `start` choosing the prefix to cut and the change to make. The token
  // is checked before the id, so a stranger gets the same answer for a known and an unknown
  // member.
  FakeReply follow(const RecordedRequest& request, bool start) {
    if (!isDemoViewer(request)) return unauthenticated();
    const std::string prefix = start ? kFollowPrefix : kUnfollowPrefix;
    const auto id = memberId(request.path.substr(prefix.size()));
    if (!id) return refusal(404, "Member not found");
    // Refused with HTTP code 200, unlike the 404 above, so the code alone does not tell a client
    // that nothing was followed.
    if (*id == DemoChatRoutes::kDemoMemberId) return refusal(200, "You cannot follow yourself");
    const Person person = personOf(*id);
    std::lock_guard lock(mutex);
    if (start) {
      // Following twice leaves the set unchanged and is answered as a success again; the same
      // holds for unfollowing someone who is not followed.
      followed.insert(*id);
      return reply(200, Json{{"status", 1}, {"message", "You are now following " + person.first}});
    }
    followed.erase(*id);
    return reply(200, Json{{"status", 1}, {"message", "You have unfollowed " + person.first}});
  }
};

MemberProfileRoutes::MemberProfileRoutes(FakeService& service, const std::filesystem::path& data,
                                         std::shared_ptr<auth_routes::Members> members)
    : state_(std::make_shared<State>()) {
  state_->members = std::move(members);
  if (auto text = fileText(data / "GET" / "api" / "members" / "v2" / "profile.json")) {
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // the bundle stays null and the service still starts.
    const Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_object() && parsed.contains("data")) state_->own = parsed["data"];
  }
  // The handlers capture this local copy of the pointer, not `this`.
  auto state = state_;
  service.handle("GET", "/api/members/v2/profile",
                 [state](const RecordedRequest& request) { return state->profile(request); });
  service.handlePrefix("POST", kFollowPrefix,
                       [state](const RecordedRequest& request) { return state->follow(request, true); });
  service.handlePrefix("POST", kUnfollowPrefix,
                       [state](const RecordedRequest& request) { return state->follow(request, false); });
  service.handlePrefix("GET", kStatsPrefix, [](const RecordedRequest& request) {
    const auto id = memberId(request.path.substr(std::string(kStatsPrefix).size()));
    if (!id) return refusal(404, "Member not found");
    // Counting the generated rows keeps the figures in step with the lists. Only total_faq_answer
    // has no list behind it and runs from 1 to 4: member 7 gets 1 + 3 = 4, along with two news
    // posts and three exams.
    const Json stats{{"total_news", news(*id).size()},   {"total_faq", questions(*id).size()},
                     {"total_faq_answer", 1 + *id % 4},  {"total_exams", exams(*id).size()},
                     {"total_ads", adverts(*id).size()}, {"total_news_comments", comments(*id).size()}};
    return reply(200, Json{{"status", 1}, {"message", "Activity stats"}, {"data", {{"activity_stats", stats}}}});
  });
  service.handlePrefix("GET", kActivitiesPrefix, [](const RecordedRequest& request) {
    const std::string rest = request.path.substr(std::string(kActivitiesPrefix).size());
    // The rest of the path is the id, a slash and the type, as in "7/comment". Everything after
    // the first slash counts as the type, so "7/comment/2" is an unknown type.
    const std::size_t slash = rest.find('/');
    const auto id = memberId(rest.substr(0, slash));
    // A path without a slash must stop here: npos + 1 wraps to 0, and the whole rest would be
    // taken as the type below.
    if (!id || slash == std::string::npos) return refusal(404, "Member not found");
    const auto rows = activitiesOf(*id, rest.substr(slash + 1));
    if (!rows) return refusal(404, "Unknown activity type");
    return reply(200, Json{{"status", 1}, {"message", "Activities"}, {"data", *rows}});
  });
}
