/*
 * Builds a fixed set of demo news in memory and answers GET requests for the filter form's data,
 * pages of posts and single posts. Both data sets are function-local statics, so the handlers and
 * a direct caller of formData() or posts() see the same values. A page or details request first
 * becomes a text key and waits on the shared State, where that key may be held or set to fail; its
 * answer is then built from posts(). The handlers own State together with the NewsRoutes object,
 * whose destructor closes it.
 */
#include "news_routes.h"

#include "held_requests.h"
#include "route_helpers.h"

#include <algorithm>
#include <atomic>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::numberOf;

const std::vector<std::string> kTowns{
    "Lagos",    "Ibadan", "Kano",   "Enugu",   "Jos",    "Ilorin",  "Benin",  "Owerri",    "Calabar", "Abeokuta",
    "Akure",    "Yola",   "Bauchi", "Makurdi", "Sokoto", "Zaria",   "Nsukka", "Awka",      "Uyo",     "Warri",
    "Ogbomoso", "Osogbo", "Lokoja", "Minna",   "Gombe",  "Katsina", "Kaduna", "Abakaliki", "Umuahia", "Ado-Ekiti"};
// Each pair holds the start of a title and the start of an acronym. The 27 kinds and 30 towns give
// 810 combinations; one kind fewer would leave 780, short of kInstitutionCount.
const std::vector<std::pair<std::string, std::string>> kKinds{{"University of ", "UNI"},
                                                              {"Federal University of Technology, ", "FUT"},
                                                              {"Federal Polytechnic, ", "FPOLY"},
                                                              {"College of Education, ", "COE"},
                                                              {"State University, ", "SU"},
                                                              {"School of Nursing, ", "SON"},
                                                              {"Polytechnic of ", "POLY"},
                                                              {"College of Agriculture, ", "COA"},
                                                              {"Institute of Management, ", "IMT"},
                                                              {"Teaching Hospital School of Midwifery, ", "THM"},
                                                              {"Monotechnic of ", "MONO"},
                                                              {"Open Study Centre, ", "OSC"},
                                                              {"Academy of Arts, ", "AOA"},
                                                              {"Maritime Academy, ", "MAR"},
                                                              {"Aviation College, ", "AVC"},
                                                              {"Petroleum Institute, ", "PTI"},
                                                              {"Law School, ", "NLS"},
                                                              {"Survey School, ", "SVS"},
                                                              {"Film Institute, ", "FIL"},
                                                              {"Music Academy, ", "MUS"},
                                                              {"Textile College, ", "TXT"},
                                                              {"Forestry College, ", "FOR"},
                                                              {"Sports Institute, ", "SPI"},
                                                              {"Catering School, ", "CAT"},
                                                              {"Mining School, ", "MIN"},
                                                              {"Fisheries College, ", "FIS"},
                                                              {"Science Academy, ", "SCA"}};

// Numbers the schools kind by kind: an id is 30 times the kind's position, plus the town's
// position, plus 1, with positions from 0. Id 31 is "Federal University of Technology, Lagos" with
// the acronym "FUTLAG".
Json buildFormData() {
  Json institutions = Json::array();
  int id = 1;
  for (const auto& [kind, prefix] : kKinds) {
    for (const std::string& town : kTowns) {
      // Leaves just the town loop, but the id stays past the limit, so a further kind would stop
      // at its first town too. The last kind gets ids 781 to 800, from Lagos to Warri.
      if (id > NewsRoutes::kInstitutionCount) break;
      Json row{{"id", id}};
      // Every fiftieth school comes without a name or a short name, as some rows of the service do.
      if (id % 50 != 0) {
        std::string shortTown = town.substr(0, 3);
        std::transform(shortTown.begin(), shortTown.end(), shortTown.begin(), ::toupper);
        row["title"] = kind + town;
        row["acronym"] = prefix + shortTown;
      }
      // A nameless row goes in as well and uses up its id, so the ids run from 1 to 800 without
      // gaps.
      institutions.push_back(std::move(row));
      ++id;
    }
  }
  Json data{
      {"categories", {{"12", "Admissions"}, {"3", "Scholarships"}, {"7", "Exam news"}}},
      {"institutions", Json::array()},
      {"institutions_full", std::move(institutions)},
      {"question_cat",
       {{"1", "Mathematics"}, {"2", "English Language"}, {"4", "Physics"}, {"5", "Chemistry"}, {"6", "Biology"}}}};
  return Json{{"status", 1}, {"message", "Filter data"}, {"data", std::move(data)}};
}

const std::vector<std::string> kPostTopics{"Post-UTME screening dates announced",
                                           "Admission list released",
                                           "Registration portal opens",
                                           "Scholarship for science students",
                                           "Cut-off marks published",
                                           "Hostel allocation begins",
                                           "Acceptance fee deadline extended",
                                           "Matriculation ceremony held",
                                           "Second semester calendar out",
                                           "New courses approved",
                                           "Supplementary admission opens",
                                           "Exam timetable published"};

// Which school and categories each post is about: spread over the first few schools and the
// three categories, some posts about none.
std::int64_t schoolOf(int id) { return (id % 4) + 1; }

// Picks one of five cases by id, so five posts in a row cover them all: one category, another one,
// two at once, an empty list (post 3) and null (post 4), which buildPosts turns into a missing
// field.
Json categoriesOf(int id) {
  const Json admissions{{"id", 12}, {"title", "Admissions"}};
  const Json scholarships{{"id", 3}, {"title", "Scholarships"}};
  const Json exams{{"id", 7}, {"title", "Exam news"}};
  switch (id % 5) {
    case 0: return Json::array({admissions});
    case 1: return Json::array({scholarships});
    case 2: return Json::array({admissions, exams});
    case 3: return Json::array();
    default: return nullptr;
  }
}

bool inCategory(const Json& post, std::int64_t category) {
  // The test for the field has to come first: operator[] on a const Json must not be given a key
  // the object lacks, and posts such as 4 and 9 have no categories field.
  if (!post.contains("categories") || !post["categories"].is_array()) return false;
  for (const Json& c : post["categories"])
    if (c["id"].get<std::int64_t>() == category) return true;
  return false;
}

// Counts the ids down so that the newest post comes first. pageReply relies on this order for its
// pages and for the latest news, which it takes from the front.
Json buildPosts() {
  Json posts = Json::array();
  const std::int64_t newest = 1796000000;  // late 2026, Unix seconds
  for (int id = NewsRoutes::kPostCount; id >= 1; --id) {
    const std::string topic = kPostTopics[static_cast<std::size_t>(id) % kPostTopics.size()];
    // Each post is 43200 seconds, half a day, older than the one before it, and `date_posted`
    // halves the same distance: posts 60 and 59 say 1 day, post 58 says 2, and post 1 says 1 + 59
    // / 2 = 30.
    Json post{{"id", id},
              {"title", topic + " (" + std::to_string(id) + ")"},
              {"slug", "post-" + std::to_string(id)},
              {"date_posted", std::to_string(1 + (NewsRoutes::kPostCount - id) / 2) + " days ago"},
              {"image", "news-" + std::to_string(id % 6 + 1) + ".png"},
              {"description", "What students need to know: " + topic + "."},
              {"published_at", newest - (NewsRoutes::kPostCount - id) * 43200},
              {"school_id", schoolOf(id)}};
    // Every seventh post has no comment count.
    if (id % 7 != 0) post["comments_count"] = id % 9;
    Json categories = categoriesOf(id);
    if (!categories.is_null()) post["categories"] = std::move(categories);
    posts.push_back(std::move(post));
  }
  return posts;
}

std::string scholarshipHtml() {
  std::string html = "<h2>The 2027 science scholarship</h2>";
  for (int i = 1; i <= 14; ++i) {
    html += "<p>Paragraph " + std::to_string(i) +
            ": students of science subjects with a good result in the UTME may apply. The award pays the "
            "tuition for the whole course and a book allowance every session.</p>";
  }
  html += "<ul><li>A copy of the UTME result</li><li>A letter from the school</li></ul>";
  return html;
}

}  // namespace

// The holds and failures its tests set.
struct NewsRoutes::State : HeldRequests {
  std::atomic<bool> ignoreLimit{false};
};

// The lambdas capture the shared pointer instead of `this`, so they don't depend on the NewsRoutes
// object staying alive. The form data becomes text once, here; pages and details are built for
// each request.
NewsRoutes::NewsRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  service.on("GET", kFormDataPath, FakeReply::json(200, formData().dump()));
  service.handle("GET", kPostsPath, [state = state_](const RecordedRequest& request) {
    // The limit is not part of the key, so holding "offset=0" catches that page whatever size is
    // asked for. The offset goes in as sent, while pageReply raises a negative one to 0.
    const std::string key = pageKey(static_cast<int>(numberOf(request, "offset", 0)), numberOf(request, "school_id", 0),
                                    numberOf(request, "category_id", 0));
    // The wait comes before ignoreLimit is read, so a change to that flag made while a request is
    // held still counts for it.
    if (auto failure = state->wait(key)) return *failure;
    return pageReply(request, state->ignoreLimit);
  });
  for (const Json& post : posts()) {
    const std::int64_t id = post["id"].get<std::int64_t>();
    service.handle("GET", kDetailsPath + std::to_string(id), [state = state_, id](const RecordedRequest&) {
      if (auto failure = state->wait(postKey(id))) return *failure;
      return detailsReply(id);
    });
  }
}

NewsRoutes::~NewsRoutes() { state_->close(); }

// Leaves out a filter of 0 or less, just as pageReply ignores one. The parts have a fixed order,
// whatever the order in the request: school 2 with category 3 gives
// "offset=0&school_id=2&category_id=3".
std::string NewsRoutes::pageKey(int offset, std::int64_t schoolId, std::int64_t categoryId) {
  std::string key = "offset=" + std::to_string(offset);
  if (schoolId > 0) key += "&school_id=" + std::to_string(schoolId);
  if (categoryId > 0) key += "&category_id=" + std::to_string(categoryId);
  return key;
}

std::string NewsRoutes::postKey(std::int64_t id) { return "post=" + std::to_string(id); }

void NewsRoutes::hold(const std::string& key) { state_->hold(key); }

void NewsRoutes::release(const std::string& key) { state_->release(key); }

std::size_t NewsRoutes::heldCount(const std::string& key) const { return state_->heldCount(key); }

void NewsRoutes::fail(const std::string& key, FakeReply reply) { state_->fail(key, std::move(reply)); }

void NewsRoutes::heal() { state_->heal(); }

void NewsRoutes::ignoreLimit(bool ignore) { state_->ignoreLimit = ignore; }

// The local static is built on the first call, and once even if several threads arrive together,
// so the returned reference stays valid afterwards. posts() works the same way.
const Json& NewsRoutes::formData() {
  static const Json data = buildFormData();
  return data;
}

const Json& NewsRoutes::posts() {
  static const Json all = buildPosts();
  return all;
}

// Filters first and cuts afterwards, so the offset counts matching posts. School 1 with category 3
// leaves posts 56, 36 and 16, and offset 1 then starts at 36. School 5 matches none and gives an
// empty page, still with status 1.
FakeReply NewsRoutes::pageReply(const RecordedRequest& request, bool ignoreLimit) {
  const std::int64_t limit =
      ignoreLimit ? std::int64_t(posts().size()) : std::max<std::int64_t>(numberOf(request, "limit", 22), 0);
  const std::int64_t offset = std::max<std::int64_t>(numberOf(request, "offset", 0), 0);
  const std::int64_t school = numberOf(request, "school_id", 0);
  const std::int64_t category = numberOf(request, "category_id", 0);
  Json matching = Json::array();
  for (const Json& post : posts()) {
    if (school > 0 && post["school_id"].get<std::int64_t>() != school) continue;
    if (category > 0 && !inCategory(post, category)) continue;
    matching.push_back(post);
  }
  Json page = pageOf(matching, offset, limit);
  // The demo data carries `school_id` for the filter above. It is erased from the copied page,
  // while posts() keeps it for the next request.
  for (Json& post : page) post.erase("school_id");
  // Taken from the full list, not from the page, so the caption shows post 60 whatever the filters
  // and offset, even beside an empty page.
  const Json& latest = posts().front();
  Json caption{{"published_at", latest["published_at"]},
               {"image", latest["image"]},
               {"slug", latest["slug"]},
               {"title", latest["title"]},
               {"is_scholarship", 0},
               {"file", nullptr},
               {"id", latest["id"]}};
  const Json body{{"status", 1},
                  {"message", "Posts"},
                  {"data", {{"posts", std::move(page)}, {"latest_news_caption", std::move(caption)}}}};
  return FakeReply::json(200, body.dump());
}

FakeReply NewsRoutes::detailsReply(std::int64_t id) {
  for (const Json& post : posts()) {
    if (post["id"].get<std::int64_t>() != id) continue;
    // Post 5 is the scholarship with its long text, post 9 says so with the text "1", which is
    // no scholarship mark; post 11 carries a file.
    const bool scholarship = id == 5;
    // Wrapping both sides of a conditional in Json gives them one type, so a field can be a number
    // in one post and text or null in another. `achieved_comments_at` is null for ids divisible by
    // 3, such as 9, and otherwise 600 seconds after publishing.
    Json block{
        {"published_at", post["published_at"]},
        {"image", post["image"]},
        {"slug", post["slug"]},
        {"title", post["title"]},
        {"is_scholarship", scholarship ? Json(1) : (id == 9 ? Json("1") : Json(0))},
        {"file", id == 11 ? Json("admission-guide-" + std::to_string(id) + ".pdf") : Json(nullptr)},
        {"id", id},
        {"achieved_comments_at", id % 3 == 0 ? Json(nullptr) : Json(post["published_at"].get<std::int64_t>() + 600)}};
    const std::string html = scholarship ? scholarshipHtml()
                                         : "<p>" + post["description"].get<std::string>() +
                                               "</p><p>Read the full notice on the school's site.</p>";
    Json data{{"html", html}, {"post", std::move(block)}};
    // A post without a count, such as post 7, sends none here either, while a count of 0, as in
    // post 9, is sent. The name differs from the `comments_count` of the pages.
    if (post.contains("comments_count")) data["comment_count"] = post["comments_count"];
    const Json body{{"status", 1}, {"message", "Post"}, {"data", std::move(data)}};
    return FakeReply::json(200, body.dump());
  }
  // The failure shows in the body's status of 0; the HTTP code is 200, as for a found post. The
  // installed handlers pass ids taken from posts(), so this answer is for direct callers.
  return FakeReply::json(200, R"({"status":0,"message":"Post not found","data":null})");
}
