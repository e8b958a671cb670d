/*
 * Serves a small fixed catalogue of lesson videos over a fake HTTP service: a paged lesson list,
 * the subject names, the details of one lesson and an HTML player page. The answers are computed
 * from one table of subjects, so a lesson is nothing more than its number. The list, subject and
 * details handlers first pass a key through the shared State, which may block the request or hand
 * back a prepared failure, and build the normal answer only after that. A test steers this from
 * another thread with the same keys, and the handlers keep the State alive through their own
 * shared pointers.
 */
#include "video_routes.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "route_helpers.h"
#include "web_player_route.h"

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::numberOf;

// One row of the demo table. The title and image go into the lesson rows, while the topic fields
// are used only for the note in the details.
struct Subject {
  std::int64_t id;
  const char* title;
  const char* image;
  std::int64_t topicId;  // a topic of the demo bank that the subject's lessons belong to
  const char* topicTitle;
  // Lesson titles, newest first, because lower lesson ids pick lower indexes.
  std::vector<const char*> lessons;
};

// The order and the number of rows matter: subjectOfLesson() picks a row by position with a fixed
// modulus of 4, so adding or moving a subject changes which lessons belong to it. The ids 1, 2, 4
// and 5 are not positions.
const std::vector<Subject>& demoSubjects() {
  static const std::vector<Subject> subjects{
      {1,
       "Mathematics",
       "mathematics.png",
       7,
       "Number and Numeration",
       {"Solving Quadratic Equations with the Formula", "Indices and Logarithms", "Simultaneous Linear Equations",
        "Variation: Direct, Inverse, Joint and Partial", "Sequences and Series", "Circle Theorems Made Simple",
        "Differentiation from First Principles", "Probability of Combined Events", "Matrices and Determinants",
        "Sets and Venn Diagrams", "Bearings and Distances", "Mensuration of Solid Shapes",
        "Statistics: Mean, Median and Mode"}},
      {2,
       "English Language",
       "english.png",
       1,
       "Comprehension",
       {"Reading for the Main Idea", "Synonyms and Antonyms in Context", "Concord: Subject and Verb Agreement",
        "Vowel and Consonant Sounds", "Writing a Formal Letter", "Idioms and Their Meanings",
        "Question Tags and Short Answers", "Stress and Intonation", "Summary Writing Step by Step",
        "Writing an Argumentative Essay", "Direct and Reported Speech", "Clauses and Phrases",
        "Figures of Speech in Passages"}},
      {4,
       "Physics",
       "physics.png",
       18,
       "Motion, Force and Energy",
       {"Equations of Uniformly Accelerated Motion", "Newton's Laws of Motion", "Work, Energy and Power",
        "Refraction of Light through a Prism", "Ohm's Law and Resistors in Parallel", "Simple Harmonic Motion",
        "The Gas Laws", "Electromagnetic Induction", "Radioactivity and Half-life", "Lenses and the Lens Formula",
        "Waves: Speed, Frequency and Wavelength", "Projectile Motion"}},
      {5,
       "Biology",
       "biology.png",
       34,
       "Cells and Their Organelles",
       {"The Cell and Its Organelles", "Photosynthesis", "Respiration in Plants and Animals",
        "Mendel's Laws of Inheritance", "The Human Heart and Circulation", "Food Chains and Food Webs",
        "Enzymes and Digestion", "Reproduction in Flowering Plants", "Excretion in Mammals", "Ecology of Populations",
        "The Nervous System", "Evolution and Natural Selection"}},
  };
  return subjects;
}

// Lesson 1 is the newest; lesson i belongs to subject (i - 1) mod 4 and is that subject's
// ((i - 1) / 4)-th lesson.
const Subject& subjectOfLesson(std::int64_t id) { return demoSubjects()[static_cast<std::size_t>((id - 1) % 4)]; }

// Builds the short row used in the list, which details() also starts from. The id must be at least
// 1, since a smaller one could give a negative index. Lesson 5, for example, has (5 - 1) % 4 = 0,
// so Mathematics, and 4 / 4 = 1, so "Indices and Logarithms".
Json lesson(std::int64_t id) {
  const Subject& subject = subjectOfLesson(id);
  // The modulus keeps the index inside lists of unequal length: Physics has 12 titles, so lesson
  // 51, with 50 / 4 = 12, would start again at title 0.
  const std::size_t index = static_cast<std::size_t>((id - 1) / 4) % subject.lessons.size();
  return Json{{"id", id}, {"title", subject.lessons[index]}, {"image", subject.image}, {"subject_id", subject.id}};
}

// A note longer than the details page shows, with maths all through it.
std::string longNote() {
  std::string note =
      "<h2>The quadratic formula</h2><p>Every quadratic equation \\(ax^{2} + bx + c = 0\\) with \\(a \\neq 0\\) "
      "can be solved with one formula: \\(x = \\frac{-b \\pm \\sqrt{b^{2} - 4ac}}{2a}\\). The expression under the "
      "root, \\(b^{2} - 4ac\\), is the discriminant.</p>";
  const char* paragraphs[] = {
      "<p>When the discriminant is positive there are two real roots; when it is zero the two roots meet in one, "
      "\\(x = -\\frac{b}{2a}\\); when it is negative there is no real root at all. Checking it first saves time in "
      "the examination hall.</p>",
      "<p>Worked example: solve \\(2x^{2} - 7x + 3 = 0\\). Here \\(a = 2\\), \\(b = -7\\) and \\(c = 3\\), so the "
      "discriminant is \\(49 - 24 = 25\\) and \\(x = \\frac{7 \\pm 5}{4}\\), which gives \\(x = 3\\) or "
      "\\(x = \\frac{1}{2}\\).</p>",
      "<p>The sum of the roots is \\(-\\frac{b}{a}\\) and their product is \\(\\frac{c}{a}\\). Many objective "
      "questions ask only for these, and you can answer them without solving the equation.</p>",
      "<p>Completing the square shows where the formula comes from: divide by \\(a\\), move \\(\\frac{c}{a}\\) "
      "across, add \\(\\left(\\frac{b}{2a}\\right)^{2}\\) to both sides and take square roots.</p>",
      "<p>Practice: find the roots of \\(x^{2} + 4x - 5 = 0\\), of \\(3x^{2} - 2x - 1 = 0\\) and of "
      "\\(x^{2} - 6x + 9 = 0\\), and say in each case what the discriminant told you before you began.</p>",
      "<p>Graphs help too: the roots are where the curve \\(y = ax^{2} + bx + c\\) meets the x-axis, and its "
      "turning point lies at \\(x = -\\frac{b}{2a}\\), halfway between them.</p>",
      "<p>Word problems often hide a quadratic: a rectangle whose length is 3 cm more than its width and whose "
      "area is \\(40\\,\\text{cm}^{2}\\) leads to \\(w^{2} + 3w - 40 = 0\\), so \\(w = 5\\).</p>",
  };
  for (const char* paragraph : paragraphs) note += paragraph;
  return note;
}

// Lesson 1 gets its own topic with the long note. The others share their subject's topic id and
// title, so lessons 5 and 9 both name topic 7, but the text of the note carries the lesson's own
// title.
Json topicOf(std::int64_t id) {
  const Subject& subject = subjectOfLesson(id);
  if (id == 1)
    return Json{{"id", 14},
                {"title", "The Quadratic Formula"},
                {"slug", "mathematics-quadratic-formula"},
                {"content", longNote()},
                {"subjectId", 1},
                {"parentId", 9},
                {"has_content", true}};
  const std::string title = lesson(id)["title"].get<std::string>();
  return Json{{"id", subject.topicId},
              {"title", subject.topicTitle},
              {"content", "<p>This lesson, <b>" + title + "</b>, goes with the note on " + subject.topicTitle +
                              ". Watch the video first, then read the note and try the questions.</p>"},
              {"subjectId", subject.id},
              {"has_content", true}};
}

// Undoes URL encoding in one pass: "%41" becomes "A" and "+" becomes a space. A decoded character
// is not looked at again, so "%2541" gives "%41".
std::string decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two more characters must follow the percent sign; a cut-off escape at the end of the text,
    // such as "%4", is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      unsigned value = 0;
      const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
      // Both digits must have been read. For "%4g" the parse succeeds but stops after the "4", so
      // the percent sign is kept as ordinary text.
      if (error == std::errc() && end == text.data() + i + 3) {
        out += static_cast<char>(value);
        i += 2;
        continue;
      }
    }
    out += text[i] == '+' ? ' ' : text[i];
  }
  return out;
}

FakeReply playerPage(const RecordedRequest& request) {
  // Escaping comes after queryValue() has decoded the name, so it works on the characters that
  // would really stand in the page.
  const std::string name = web_player_route::escaped(VideoRoutes::queryValue(request.target, "filename"));
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Lesson video " + name +
      "</title><style>body{margin:0;font-family:sans-serif;background:#101418;color:#f2f4f6;display:flex;"
      "align-items:center;justify-content:center;height:100vh}main{text-align:center}"
      ".screen{width:320px;height:150px;background:#000;border-radius:8px;display:flex;align-items:center;"
      "justify-content:center;font-size:48px;color:#c8ccd0}h1{font-size:20px;margin:12px 0 0}</style></head>"
      "<body><main><div class=\"screen\">&#9654;</div><h1 id=\"filename\">" +
      name + "</h1></main></body></html>";
  return FakeReply::text(200, std::move(html), "text/html; charset=utf-8");
}

}  // namespace

// What the handlers and the test's calls share. The mutex guards every other field, and one
// condition variable serves all the keys.
struct VideoRoutes::State {
  mutable std::mutex mutex;
  std::condition_variable released;
  std::set<std::string> holds;
  // Requests waiting now, by key. An entry stays behind with 0 once its requests have gone on.
  std::map<std::string, std::size_t> held;
  std::map<std::string, FakeReply> failures;
  // Set once by the destructor and not reset; from then on no hold blocks a request.
  bool closing = false;

  // Blocks while the key is held, then returns the failure set for it, or nothing when the handler
  // should give its normal answer. The failure is looked up after the wait, so one set while a
  // request is held still applies to that request.
  std::optional<FakeReply> wait(const std::string& key) {
    std::unique_lock lock(mutex);
    if (holds.count(key) > 0) {
      // Counted under the same lock that the wait gives up, so once a test sees the request in
      // heldCount(), a following release() cannot be missed.
      ++held[key];
      // The condition is tested again at each wake-up, because releasing any key wakes the waiters
      // of all keys.
      released.wait(lock, [&] { return closing || holds.count(key) == 0; });
      --held[key];
    }
    if (auto failure = failures.find(key); failure != failures.end()) return failure->second;
    return std::nullopt;
  }
};

// Returns the decoded value of the first pair with this key, so "?a=1&a=2" gives "1". A missing
// key, a key without "=" and an empty value all give an empty string.
std::string VideoRoutes::queryValue(const std::string& target, const std::string& key) {
  const auto question = target.find('?');
  if (question == std::string::npos) return {};
  std::size_t start = question + 1;
  while (start <= target.size()) {
    std::size_t end = target.find('&', start);
    if (end == std::string::npos) end = target.size();
    // The pair is cut out before it is decoded, so an encoded "%26" or "%3D" inside a value does
    // not split it.
    const std::string pair = target.substr(start, end - start);
    const auto equals = pair.find('=');
    if (!pair.empty() && decoded(pair.substr(0, equals)) == key)
      return equals == std::string::npos ? std::string() : decoded(pair.substr(equals + 1));
    // After the last pair this becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return {};
}

// Filters by subject, orders, then cuts out the page, so the offset counts within the filtered
// list. Subject 0 means all subjects, and an unknown one gives an empty array.
Json VideoRoutes::page(std::int64_t subjectId, std::int64_t offset, std::int64_t limit, const std::string& sort) {
  std::vector<std::int64_t> ids;
  for (std::int64_t id = 1; id <= kLessonCount; ++id)
    if (subjectId == 0 || subjectOfLesson(id).id == subjectId) ids.push_back(id);
  // The ids were gathered in rising order, which is newest first; any sort value other than "asc"
  // keeps that.
  if (sort == "asc") std::reverse(ids.begin(), ids.end());
  Json rows = Json::array();
  // With offset 22 and limit 22 this takes positions 22 to 43, or stops earlier at the end of the
  // list. An offset past the end gives an empty array.
  for (std::int64_t i = std::max<std::int64_t>(offset, 0); i < offset + limit && i < std::int64_t(ids.size()); ++i)
    rows.push_back(lesson(ids[static_cast<std::size_t>(i)]));
  return rows;
}

Json VideoRoutes::subjects() {
  Json object = Json::object();
  // The ids become string keys, such as "4" for Physics, so the result is an object and not an
  // array.
  for (const Subject& subject : demoSubjects()) object[std::to_string(subject.id)] = subject.title;
  return object;
}

// Returns JSON null for an id outside 1 to kLessonCount, which the details handler turns into a
// 404.
Json VideoRoutes::details(std::int64_t id) {
  if (id < 1 || id > kLessonCount) return nullptr;
  Json video = lesson(id);
  Json topics = Json::array();
  // Lesson 3 has an empty topics array, which gives clients a video without a note.
  if (id != 3) topics.push_back(topicOf(id));
  const std::string title = video["title"].get<std::string>();
  Json details{
      {"topics", topics},
      {"id", id},
      {"title", title},
      {"description", "<h1>About this lesson</h1><p>" + title + " is explained step by step, with worked " +
                          "examples from past JAMB and WAEC papers.</p><p>See also the <a " +
                          "href=\"https://example.com/lessons/" + std::to_string(id) + "\">lesson guide</a>.</p>"},
      {"subject_id", video["subject_id"]},
      {"image", video["image"]},
      {"filename", "lesson-" + std::to_string(id) + ".mp4"}};
  // Lessons 1 and 2 carry the demo comment threads of topic videos.
  return Json{{"video", details},       {"comment_url", "/api/comments/topic_video/" + std::to_string(id)},
              {"is_youtube", false},    {"video_link", nullptr},
              {"youtube_url", nullptr}, {"comment_count", id <= 2 ? 3 : 0},
              {"content_html", nullptr}};
}

// The handlers capture the shared State and not this object, so they can still run after it is
// destroyed.
VideoRoutes::VideoRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  service.handle("GET", kListPath, [state = state_](const RecordedRequest& request) {
    const std::int64_t subject = numberOf(queryValue(request.target, "subject_id"), 0);
    const std::int64_t offset = std::max<std::int64_t>(numberOf(queryValue(request.target, "offset"), 0), 0);
    // A missing limit is meant to give 22 rows; a negative one becomes 0 and yields an empty page.
    const std::int64_t limit = std::max<std::int64_t>(numberOf(queryValue(request.target, "limit"), 22), 0);
    const std::string sort = queryValue(request.target, "sort");
    // The key is built from the parsed subject and the clamped offset, so "offset=-5" waits under
    // the same key as offset 0. The limit is not part of the key.
    if (auto failure = state->wait(pageKey(subject, offset, sort))) return *failure;
    return FakeReply::json(
        200, Json{{"status", 1}, {"message", "Videos"}, {"data", page(subject, offset, limit, sort)}}.dump());
  });
  service.handle("GET", kSubjectsPath, [state = state_](const RecordedRequest&) {
    if (auto failure = state->wait(subjectsKey())) return *failure;
    return FakeReply::json(
        200, Json{{"status", 1}, {"message", "Video page data"}, {"data", {{"subjects", subjects()}}}}.dump());
  });
  service.handlePrefix("GET", kDetailsPrefix, [state = state_](const RecordedRequest& request) {
    const std::string id = decoded(request.path.substr(kDetailsPrefix.size()));
    // The key uses the id as text, before it is parsed, so "7" and "07" are held or failed
    // separately.
    if (auto failure = state->wait(videoKey(id))) return *failure;
    // The fallback -1 lies outside the range details() accepts, so it ends in the 404 below.
    const Json data = details(numberOf(id, -1));
    if (data.is_null()) return FakeReply::json(404, Json{{"message", "Video not found"}}.dump());
    return FakeReply::json(200, Json{{"status", 1}, {"message", "Video"}, {"data", data}}.dump());
  });
  // This route does not go through State::wait(), so it can be neither held nor made to fail.
  service.handle("GET", kPlayerPath, playerPage);
}

// Sets the flag under the lock, so that a request about to wait either sees it or is already
// waiting when the notification comes. Requests let go this way still get their failure or normal
// answer.
VideoRoutes::~VideoRoutes() {
  {
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
  }
  state_->released.notify_all();
}

// The sort text goes in unchanged: subject 2, offset 22 and "asc" give
// "subject=2&offset=22&sort=asc", and without a sort the key ends in "sort=".
std::string VideoRoutes::pageKey(std::int64_t subjectId, std::int64_t offset, const std::string& sort) {
  return "subject=" + std::to_string(subjectId) + "&offset=" + std::to_string(offset) + "&sort=" + sort;
}

std::string VideoRoutes::subjectsKey() { return "subjects"; }

std::string VideoRoutes::videoKey(const std::string& id) { return "video=" + id; }

void VideoRoutes::hold(const std::string& key) {
  std::lock_guard lock(state_->mutex);
  state_->holds.insert(key);
}

// Holds are a set and do not add up, so one release undoes any number of hold() calls for the key.
// All waiters are woken, since waking a single one might pick a request with another key.
void VideoRoutes::release(const std::string& key) {
  {
    std::lock_guard lock(state_->mutex);
    state_->holds.erase(key);
  }
  state_->released.notify_all();
}

// Uses find() so that asking about an unknown key adds no entry.
std::size_t VideoRoutes::heldCount(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->held.find(key);
  return found == state_->held.end() ? 0 : found->second;
}

// A second call for the same key replaces the reply. It does not let a held request go; that still
// needs release().
void VideoRoutes::fail(const std::string& key, FakeReply reply) {
  std::lock_guard lock(state_->mutex);
  state_->failures[key] = std::move(reply);
}

// Clears the failures of all keys but leaves the holds in place.
void VideoRoutes::heal() {
  std::lock_guard lock(state_->mutex);
  state_->failures.clear();
}
