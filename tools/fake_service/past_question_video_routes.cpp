/*
 * Serves demo videos whose subject, exam body, year and topic all follow from the id by
 * arithmetic, so no table of videos is kept. The GET handler parses the query, waits on the page's
 * key in a HeldRequests, then cuts the page out of `matching`. hold, release, fail and heal act on
 * that same HeldRequests, so a test steers a request through the key that `pageKey` builds for it.
 */
#include "past_question_video_routes.h"

#include <algorithm>

#include "held_requests.h"
#include "route_helpers.h"
#include "video_routes.h"

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::numberOf;

struct DemoSubject {
  std::int64_t id;
  const char* thumbnail;
  const char* topics[10];
};

// The position in this table, not the id, is what the modulo in `subjectOfVideo` picks: video 3
// takes index 2, which is the subject with id 4.
const DemoSubject kVideoSubjects[] = {
    {1,
     "mathematics.png",
     {"Quadratic Equations", "Indices and Logarithms", "Simultaneous Equations", "Variation", "Sequences and Series",
      "Circle Theorems", "Differentiation", "Probability", "Matrices", "Sets and Venn Diagrams"}},
    {2,
     "english.png",
     {"Comprehension", "Synonyms", "Concord", "Vowel Sounds", "Antonyms", "Idioms", "Question Tags", "Stress",
      "Summary", "Register"}},
    {4,
     "physics.png",
     {"Motion", "Newton's Laws", "Work and Energy", "Refraction", "Current Electricity", "Simple Harmonic Motion",
      "Gas Laws", "Induction", "Radioactivity", "Lenses"}},
};
// Runs parallel to kTypeNames: `typeOf` indexes both, so the two must keep the same order and
// length.
const char* const kTypes[] = {"jamb", "waec", "neco"};
const char* const kTypeNames[] = {"JAMB", "WAEC", "NECO"};

// Video i (1 to 30) belongs to subject (i - 1) mod 3, exam body ((i - 1) / 3) mod 3 and year
// 2019 + (i - 1) mod 5.
const DemoSubject& subjectOfVideo(std::int64_t id) { return kVideoSubjects[(id - 1) % 3]; }
// Dividing by 3 first moves to the next exam body only after all subjects had a turn. Video 14: 13
// / 3 = 4 and 4 mod 3 = 1, so "waec"; its year is 2019 + 13 mod 5 = 2022.
std::size_t typeOf(std::int64_t id) { return static_cast<std::size_t>(((id - 1) / 3) % 3); }
std::int64_t yearOf(std::int64_t id) { return 2019 + (id - 1) % 5; }

}  // namespace

Json PastQuestionVideoRoutes::video(std::int64_t id) {
  const DemoSubject& subject = subjectOfVideo(id);
  const std::string year = std::to_string(yearOf(id));
  // A subject's videos are three ids apart, so this quotient runs from 0 to 9 over the 30 videos
  // and each topic comes up once. Video 14 takes index 4 of the English list, "Antonyms".
  const std::string topic = subject.topics[((id - 1) / 3) % 10];
  const std::string title = std::string(kTypeNames[typeOf(id)]) + " " + year + ": " + topic + " solved step by step";
  // The oldest three name their thumbnails by a full address, as the service sometimes does.
  const std::string image = id <= 3 ? "https://img.example.com/vi/pq" + std::to_string(id) + "/hqdefault.jpg"
                                    : std::string(subject.thumbnail);
  const std::string code = "pq" + std::to_string(id) + "demo";
  return Json{{"id", id},
              {"title", title},
              {"slug", "pq-video-" + std::to_string(id)},
              {"description", "<p>We work through the " + std::string(kTypeNames[typeOf(id)]) + " " + year +
                                  " questions on <b>" + topic +
                                  "</b>, one at a time, and show the short cuts that save time in the hall.</p>"},
              {"video_code", code},
              {"image_url", image},
              {"video_url", "https://www.youtube.com/watch?v=" + code},
              {"url", "/past-questions/videos/pq-video-" + std::to_string(id)},
              {"comment_count", id <= 2 ? 3 : 0},
              {"comment_url", "/api/comments/video/" + std::to_string(id)}};
}

Json PastQuestionVideoRoutes::matching(std::int64_t subjectId, const std::string& examType,
                                       const std::string& examYear) {
  Json rows = Json::array();
  // Counting down gives the newest-first order without a sort. Subject 4 with "jamb" and no year
  // yields videos 30, 21, 12 and 3.
  for (std::int64_t id = kVideoCount; id >= 1; --id) {
    if (subjectId != 0 && subjectOfVideo(id).id != subjectId) continue;
    if (!examType.empty() && examType != kTypes[typeOf(id)]) continue;
    if (!examYear.empty() && examYear != std::to_string(yearOf(id))) continue;
    rows.push_back(video(id));
  }
  return rows;
}

std::string PastQuestionVideoRoutes::pageKey(std::int64_t subjectId, const std::string& examType,
                                             const std::string& examYear, std::int64_t offset) {
  return "subject=" + std::to_string(subjectId) + "&type=" + examType + "&year=" + examYear +
         "&offset=" + std::to_string(offset);
}

PastQuestionVideoRoutes::PastQuestionVideoRoutes(FakeService& service) : held_(std::make_shared<HeldRequests>()) {
  service.handle("GET", kPath, [held = held_](const RecordedRequest& request) {
    const auto value = [&](const char* key) { return VideoRoutes::queryValue(request.target, key); };
    const std::int64_t subject = numberOf(value("subject_id"), 0);
    // A missing or negative offset becomes 0 before the key is built, so such a request waits
    // under "offset=0". The limit is not part of the key.
    const std::int64_t offset = std::max<std::int64_t>(numberOf(value("offset"), 0), 0);
    const std::int64_t limit = std::clamp<std::int64_t>(numberOf(value("limit"), 22), 0, 100);
    const std::string type = value("exam_type");
    const std::string year = value("exam_year");
    // Waits before the rows are built; a reply set for this key is returned in place of the page.
    if (auto failure = held->wait(pageKey(subject, type, year, offset))) return *failure;
    return FakeReply::json(
        200, Json{{"status", 1}, {"message", "Videos"}, {"data", pageOf(matching(subject, type, year), offset, limit)}}
                 .dump());
  });
}

PastQuestionVideoRoutes::~PastQuestionVideoRoutes() { held_->close(); }

void PastQuestionVideoRoutes::hold(const std::string& key) { held_->hold(key); }
void PastQuestionVideoRoutes::release(const std::string& key) { held_->release(key); }
std::size_t PastQuestionVideoRoutes::heldCount(const std::string& key) const { return held_->heldCount(key); }
void PastQuestionVideoRoutes::fail(const std::string& key, FakeReply reply) { held_->fail(key, std::move(reply)); }
void PastQuestionVideoRoutes::heal() { held_->heal(); }
