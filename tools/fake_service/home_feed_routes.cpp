/*
 * Answers the home feed request with one JSON object of four lists, put together anew for each
 * call from the demo store's rows and a few fixed groups. The request's keyword becomes a small
 * turn, which moves the starting row of the materials, groups and booklets; the video lessons do
 * not depend on it. The handler keeps no state of its own.
 */
#include "fake_service/home_feed_routes.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

#include "fake_service/route_helpers.h"
#include "fake_service/store_routes.h"

namespace home_feed_routes {

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::kClock;

// `count` elements of `rows` from `start` on, round the end.
Json pick(const Json& rows, std::size_t start, std::size_t count) {
  Json out = Json::array();
  if (rows.empty()) return out;
  // The modulo brings the walk back to row 0, and the second bound keeps a short list from
  // repeating a row: 4 rows from start 5 give rows 1, 2, 3 and 0.
  for (std::size_t i = 0; i < count && i < rows.size(); ++i) out.push_back(rows[(start + i) % rows.size()]);
  return out;
}

Json group(long long id, const std::string& title, const std::string& type, long long members) {
  std::string slug = title;
  for (char& c : slug) c = (c == ' ') ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return Json{{"id", id},
              {"title", title},
              {"slug", slug},
              {"description", "A study group for " + title + "."},
              {"image", nullptr},
              {"members_count", members},
              {"group_type", type},
              {"is_member", false},
              {"created_at", kClock - id * 3600},
              {"institution_id", nullptr},
              {"created_by", nullptr},
              {"institution", nullptr},
              {"user", nullptr},
              {"achieved_comments_at", nullptr},
              {"review_status", "approved"}};
}

}  // namespace

void install(FakeService& service) {
  service.handle("GET", kPath, [](const RecordedRequest& request) {
    std::size_t turn = 0;
    if (const auto keyword = request.queryValue("keyword")) {
      try {
        // Keyword 12 gives turn 5, so the materials start at row 15, the booklets at row 10 and
        // the four groups at row 1 (5 % 4).
        turn = static_cast<std::size_t>(std::stoll(*keyword) % 7);
      } catch (const std::exception&) {
        // stoll throws on text without a leading number and on one too large; both get the feed of
        // a request without a keyword.
        turn = 0;
      }
    }
    const Json groups =
        Json::array({group(3, "JAMB Physics Circle", "open", 48), group(5, "Lagos Chemistry Club", "open", 31),
                     group(8, "Post-UTME Unilag Prep", "closed", 112), group(13, "Literature in English", "open", 19)});
    Json lessons = Json::array();
    for (const Json& item : StoreRoutes::items())
      if (item.value("item_type", "") == "video_subscription") lessons.push_back(item);
    const Json data{{"materials", pick(StoreRoutes::materials(), turn * 3, 6)},
                    {"groups", pick(groups, turn, 4)},
                    {"past_questions", pick(StoreRoutes::booklets(), turn * 2, 6)},
                    {"video_lessons", lessons}};
    return FakeReply::json(200, Json{{"status", 1}, {"data", data}}.dump());
  });
}

}  // namespace home_feed_routes
