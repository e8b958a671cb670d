/*
 * Answers leaderboard and member-history requests with rows computed from place and member
 * numbers, so the same request gets the same data. The constructor installs two handlers; each
 * reads its query or path, waits on the shared state under a text key, then builds its rows with
 * board or history and wraps them in a status envelope. Tests name the same keys in hold, release
 * and fail, which reach the handlers because both sides point to one state. The ids 1 to 70 that
 * board hands out are the ones the history route accepts.
 */
#include "ranking_routes.h"

#include "held_requests.h"
#include "route_helpers.h"

#include <set>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::numberOf;

// A board has more rows than the 28 names here, so board repeats the list and adds the place from
// place 28 on: "adaeze" comes first, "adaeze28" later.
const std::vector<std::string> kNames{"adaeze", "bola",   "chinedu", "damilola", "emeka",    "funmi",  "gbenga",
                                      "halima", "ifeoma", "jide",    "kemi",     "lanre",    "musa",   "ngozi",
                                      "obinna", "pelumi", "rukayat", "segun",    "tolu",     "uche",   "victor",
                                      "wale",   "yemisi", "zainab",  "abdul",    "blessing", "chioma", "dayo"};

const std::set<std::string> kBoards{"challenge", "jamb", "waec", "neco", "custom", "weekly", "daily"};

// The simulator a row of the board belongs to; the mixed boards cycle through the three exams.
std::string simulatorOf(const std::string& board, int place) {
  if (board == "challenge" || board == "weekly" || board == "daily") {
    static const char* kMixed[] = {"jamb", "waec", "neco"};
    return board == "challenge" ? "challenge" : kMixed[place % 3];
  }
  return board;
}

// Only the number before the dash counts: "3-2025" and "3-2024" are empty, while "3" without a
// dash is not.
bool isEmptyWeek(const std::string& week) {
  const auto dash = week.find('-');
  return dash != std::string::npos && numberOf(week.substr(0, dash), -1) == RankingRoutes::kEmptyWeekNumber;
}

Json record(std::int64_t member, int index) {
  static const std::vector<std::vector<std::string>> kSubjects{
      {"Use of English", "Mathematics", "Physics", "Chemistry"},
      {"Use of English", "Biology", "Chemistry", "Physics"},
      {"Use of English", "Literature in English", "Government", "CRS"},
      {"Mathematics"}};
  // The remainder keeps scores between 40 and 94 for positive members. Member 1 at index 0 gives
  // 40 + 7 = 47, and at index 1 it gives 40 + 18 = 58.
  const int score = 40 + static_cast<int>((member * 7 + index * 11) % 55);
  Json exam{{"id", 9000 + member * 100 + index},
            {"user_id", member},
            {"exam_week", std::to_string(1 + index % 50) + "-2025"},
            {"mode", index % 4 == 1 ? Json(nullptr) : Json("practice")},
            {"kelvora_points", 2 + index % 3},
            {"best_exam_id", 9000 + member * 100}};
  // Some records name no simulator, which reads as a plain CBT exam.
  if (index % 5 != 2) exam["simulator"] = index % 3 == 0 ? "jamb" : (index % 3 == 1 ? "waec" : "custom");
  // time_spent and time_adv add up to total_duration at any index (index 2: 3720 + 3480 = 7200),
  // so change them together. Each further index is dated a day earlier, which puts the newest exam
  // first. Scores go out as text, such as "47.0" with a jamb_score of "188.0".
  return Json{{"id", member * 100 + index},
              {"exam_id", 9000 + member * 100 + index},
              {"subjects", kSubjects[static_cast<std::size_t>(index) % kSubjects.size()]},
              {"total_duration", 7200},
              {"time_spent", 3600 + index * 60},
              {"time_adv", 3600 - index * 60},
              {"exam_date", 1760000000 - index * 86400},
              {"score", std::to_string(score) + "." + std::to_string(index % 10)},
              {"jamb_score", std::to_string(score * 4) + ".0"},
              {"exam", exam}};
}

}  // namespace

// The holds and failures its tests set.
struct RankingRoutes::State : HeldRequests {};

Json RankingRoutes::board(const std::string& viewOption, const std::string& week) {
  Json rows = Json::array();
  // An unknown board name gives an empty list, not an error, and so does the empty week.
  if (kBoards.count(viewOption) == 0 || isEmptyWeek(week)) return rows;
  // A week's board differs from the all-time one only in its points.
  const int weekShift = week.empty() ? 0 : static_cast<int>(numberOf(week.substr(0, week.find('-')), 0));
  for (int place = 0; place < kMembersPerBoard; ++place) {
    const std::int64_t id = 1 + place;
    Json row;
    row["username"] = kNames[static_cast<std::size_t>(place) % kNames.size()] +
                      (place < static_cast<int>(kNames.size()) ? "" : std::to_string(place));
    row["photo"] = place % 4 == 0 ? "ada.png" : "";
    // Whole points on every other row: the client reads 12 as 12.0.
    const int points = 400 - place * 5 - weekShift;
    // With week "5-2025", place 0 gets the whole number 395 and place 1 gets 390.5. Without a week
    // they get 400 and 395.5.
    if (place % 2 == 0)
      row["points"] = points;
    else
      row["points"] = points + 0.5;
    row["jamb_score"] = std::to_string(360 - place * 2);
    row["time_adv"] = 1200 - place * 13;
    row["exam_count"] = 3 + place % 9;
    row["id"] = id;
    row["simulator"] = simulatorOf(viewOption, place);
    // The service sends a few rows without a member id or user name.
    if (place == 9) row["id"] = nullptr;
    // The key is removed here, whereas the row at place 9 keeps its "id" key with null, so a
    // client meets both forms of a lacking value.
    if (place == 12) row.erase("username");
    rows.push_back(row);
  }
  return rows;
}

Json RankingRoutes::history(std::int64_t id) {
  // Member 1 has 14 exams and the others the remainder by 8: member 7 has seven, member 8 none.
  const int count = id == 1 ? 14 : static_cast<int>(id % 8);
  Json data = Json::array();
  for (int index = 0; index < count; ++index) data.push_back(record(id, index));
  const std::string path = "http://127.0.0.1/api/classroom/member/history/" + std::to_string(id);
  // At most 14 records fit one page of 15, so the page numbers and links can stay fixed. An empty
  // history sends null for "from" and "to".
  Json page{{"current_page", 1},
            {"data", data},
            {"first_page_url", path + "?page=1"},
            {"from", count > 0 ? Json(1) : Json(nullptr)},
            {"last_page", 1},
            {"last_page_url", path + "?page=1"},
            {"next_page_url", nullptr},
            {"path", path},
            {"per_page", 15},
            {"prev_page_url", nullptr},
            {"to", count > 0 ? Json(count) : Json(nullptr)},
            {"total", count}};
  return Json{{"exam_logs", page},
              {"week_exam", {{"exam_week", "50-2025"}, {"mode", "practice"}}},
              {"total_jamb", count / 3},
              {"total_custom", count / 3},
              {"total", count},
              {"total_avg", count > 0 ? Json(61.5) : Json(nullptr)},
              {"total_custom_avg", nullptr},
              {"total_jamb_avg", count > 2 ? Json(58.25) : Json(nullptr)}};
}

RankingRoutes::RankingRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  service.handle("GET", kRankingPath, [state = state_](const RecordedRequest& request) {
    const std::string viewOption = request.queryValue("view_option").value_or("");
    const std::string week = request.queryValue("week").value_or("");
    // A missing, malformed or negative offset becomes 0. The limit falls back to 22 when missing
    // or malformed, but a negative one becomes 0.
    const std::int64_t offset = std::max<std::int64_t>(numberOf(request.queryValue("offset").value_or(""), 0), 0);
    const std::int64_t limit = std::max<std::int64_t>(numberOf(request.queryValue("limit").value_or(""), 22), 0);
    // The key takes the offset as cleaned above, so a request with "offset=abc" waits under
    // "&offset=0".
    if (auto failure = state->wait(pageKey(viewOption, static_cast<int>(offset), week))) return *failure;
    const Json rows = board(viewOption, week);
    const Json page = pageOf(rows, offset, limit);
    return FakeReply::json(200, Json{{"status", 1}, {"message", "Rankings"}, {"data", {{"rankings", page}}}}.dump());
  });
  service.handlePrefix("GET", kHistoryPrefix, [state = state_](const RecordedRequest& request) {
    // An id that is not a number becomes -1, waits under "member=-1" and then gets the "Member not
    // found" envelope.
    const std::int64_t id = numberOf(request.path.substr(kHistoryPrefix.size()), -1);
    if (auto failure = state->wait(memberKey(id))) return *failure;
    if (id < 1 || id > kMembersPerBoard)
      return FakeReply::json(200, Json{{"status", 0}, {"message", "Member not found"}, {"data", nullptr}}.dump());
    return FakeReply::json(200, Json{{"status", 1}, {"message", "History"}, {"data", history(id)}}.dump());
  });
}

RankingRoutes::~RankingRoutes() { state_->close(); }

// The limit is not part of the key, so requests that differ only in it are held or failed
// together.
std::string RankingRoutes::pageKey(const std::string& viewOption, int offset, const std::string& week) {
  return viewOption + "&offset=" + std::to_string(offset) + (week.empty() ? "" : "&week=" + week);
}

std::string RankingRoutes::memberKey(std::int64_t id) { return "member=" + std::to_string(id); }

void RankingRoutes::hold(const std::string& key) { state_->hold(key); }

void RankingRoutes::release(const std::string& key) { state_->release(key); }

std::size_t RankingRoutes::heldCount(const std::string& key) const { return state_->heldCount(key); }

void RankingRoutes::fail(const std::string& key, FakeReply reply) { state_->fail(key, std::move(reply)); }

void RankingRoutes::heal() { state_->heal(); }
