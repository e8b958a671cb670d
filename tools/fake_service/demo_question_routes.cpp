/*
 * Answers the question list, one member's own questions and the posting of a question from a
 * vector kept in memory. Seeding writes the school questions first and the academic ones after
 * them, and new ones are appended, so walking the vector backwards gives the newest first and its
 * size gives the next id. The handlers lock the mutex, filter the vector and turn the chosen
 * questions into JSON, from which the two listing routes cut a page. School and subject ids
 * overlap, so an item id means something only together with its category.
 */
#include "fake_service/demo_question_routes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "fake_service/demo_chat_routes.h"
#include "fake_service/route_helpers.h"

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::lower;
using route_helpers::refusal;
using route_helpers::reply;

struct Item {
  int id;
  std::string title;
  std::string acronym;  // empty for subjects
};

// The first schools of the news filter lists, with the same ids and names.
const std::vector<Item> kQuestionSchools = {
    {1, "University of Lagos", "UNILAG"}, {2, "University of Ibadan", "UNIIBA"}, {3, "University of Kano", "UNIKAN"},
    {4, "University of Enugu", "UNIENU"}, {5, "University of Jos", "UNIJOS"},    {6, "University of Ilorin", "UNIILO"},
    {7, "University of Benin", "UNIBEN"}, {8, "University of Owerri", "UNIOWE"}};
// The question categories of the filter lists.
const std::vector<Item> kQuestionSubjects = {
    {1, "Mathematics", ""}, {2, "English Language", ""}, {4, "Physics", ""}, {5, "Chemistry", ""}, {6, "Biology", ""}};

const std::vector<std::string> kQuestionCourses = {"Medicine",           "Law",      "Computer Science",
                                                   "Accounting",         "Pharmacy", "Economics",
                                                   "Mass Communication", "Nursing",  "Civil Engineering"};

// One row per entry of kQuestionSubjects, matched by position and not by id: the third row belongs
// to Physics, whose id is 4. A subject added there needs a row here, or seeding reads past the
// end.
const std::vector<std::vector<std::string>> kAcademicTitles = {
    {"How do I solve quadratic equations by completing the square?", "What is the sum of an arithmetic progression?",
     "How do I find the gradient of a curve at a point?", "Why is any number raised to the power zero equal to one?",
     "How do I simplify surds with different roots?", "What is the difference between permutation and combination?",
     "How do I find the inverse of a matrix?", "How do I work out compound interest quickly?"},
    {"What is the difference between a clause and a phrase?", "When do I use the past perfect tense?",
     "How do I identify the figure of speech in a sentence?", "What does the idiom 'to bury the hatchet' mean?",
     "How should I structure an argumentative essay?", "What is the plural of 'passer-by'?",
     "How do I answer comprehension questions faster?"},
    {"Why does a body in uniform circular motion accelerate?",
     "How do I calculate the resistance of resistors in parallel?",
     "What is the difference between speed and velocity?", "How does a transformer step up voltage?",
     "Why does light bend when it enters water?", "How do I find the half-life from a decay graph?",
     "What is the principle of moments?"},
    {"How do I balance redox equations?", "What is the difference between an element and a compound?",
     "Why do noble gases not react easily?", "How do I calculate the number of moles in a gas?",
     "What is the difference between ionic and covalent bonds?", "How does a catalyst speed up a reaction?",
     "What makes a solution acidic?"},
    {"What is the difference between mitosis and meiosis?", "How does osmosis work in plant cells?",
     "What is the function of the mitochondria?", "How are traits passed from parents to offspring?",
     "Why is photosynthesis important to animals?", "What is the difference between arteries and veins?",
     "How do enzymes work in digestion?"}};

const std::vector<std::string> kAskers = {"Chidi Okafor", "Bola Ade",    "Fatima Bello", "Emeka Nwosu",
                                          "Grace Etim",   "Tunde Bello", "Ngozi Eze",    "Musa Ibrahim"};

const std::set<std::string> kCommonWords = {"what",  "which", "when",  "where", "does", "with", "that", "this",
                                            "from",  "have",  "there", "about", "they", "your", "into", "should",
                                            "would", "could", "their", "them",  "than", "then", "work", "find"};

// The title's words that say something: four letters or more, not among the common ones.
std::set<std::string> keyWords(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  auto take = [&] {
    if (word.size() >= 4 && !kCommonWords.count(word)) words.insert(word);
    word.clear();
  };
  for (char c : lower(text)) {
    // Anything but a letter or digit ends a word, so "cut-off" falls into "cut" and "off", both
    // too short to count.
    if (std::isalnum(static_cast<unsigned char>(c)))
      word += c;
    else
      take();
  }
  // Without this call a last word with nothing after it would be lost.
  take();
  return words;
}

// A whole number, a negative one too, or none.
std::optional<long long> wholeNumber(const std::string& text) {
  long long value = 0;
  // from_chars takes no leading space or plus sign; text left over after the number, or a number
  // too big for long long, also gives none.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns the first value under the key in a URL-encoded body, turning + into a space and %XX into
// its byte: "a%20b+c" becomes "a b c". A missing key, an empty value and a malformed escape all
// give an empty string, so callers cannot tell them apart. Keys are compared as sent, without
// decoding.
std::string formValue(const std::string& body, const std::string& key) {
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (pair.substr(0, equals) == key) {
      const std::string raw = equals == std::string::npos ? "" : pair.substr(equals + 1);
      std::string decoded;
      for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '+') {
          decoded += ' ';
        } else if (raw[i] == '%' && i + 2 < raw.size()) {
          unsigned value = 0;
          const auto [end, error] = std::from_chars(raw.data() + i + 1, raw.data() + i + 3, value, 16);
          if (error != std::errc() || end != raw.data() + i + 3) return "";
          decoded += static_cast<char>(value);
          i += 2;
        } else {
          decoded += raw[i];
        }
      }
      return decoded;
    }
    start = end + 1;
  }
  return "";
}

struct StoredQuestion {
  int id = 0;
  int categoryId = 1;
  std::string title;
  std::optional<int> itemId;
  int askerId = 0;
  std::string asker;  // empty: the service has no name for the asker
  bool hasPicture = true;
  std::string datePosted;
  int totalAnswers = 0;
  long long lastAnswered = 0;
  bool sendNotification = true;
};

}  // namespace

struct DemoQuestionRoutes::State {
  std::mutex mutex;
  std::vector<StoredQuestion> questions;
  std::string host;

  void seed() {
    for (int i = 0; i < kQuestionsPerKind; ++i) {
      StoredQuestion q;
      q.id = i + 1;
      q.categoryId = 1;
      const Item& school = kQuestionSchools[static_cast<std::size_t>(i) % kQuestionSchools.size()];
      // Eight schools and nine courses turn at different speeds, so a pair comes back only after
      // 72 questions. Question 1 asks about Medicine at UNILAG, question 9 about Civil Engineering
      // at UNILAG.
      const std::string& course = kQuestionCourses[static_cast<std::size_t>(i) % kQuestionCourses.size()];
      switch (i % 4) {
        case 0: q.title = "What is the cut-off mark for " + course + " at " + school.acronym + "?"; break;
        case 1: q.title = "Does " + school.acronym + " accept a change of course to " + course + "?"; break;
        case 2: q.title = "When does " + school.acronym + " hold its post-UTME screening?"; break;
        default: q.title = "Which O'level subjects do I need for " + course + " at " + school.acronym + "?"; break;
      }
      // Every ninth question carries no item, although its title still mentions a school. fill()
      // comes after the id is set because it derives the answer count from it.
      if (i % 9 != 8) q.itemId = school.id;
      fill(q, i);
      questions.push_back(q);
    }
    int i = 0;
    for (std::size_t s = 0; s < kQuestionSubjects.size(); ++s) {
      for (const std::string& title : kAcademicTitles[s]) {
        // Leaves only the inner loop; the same test then stops each later subject at its first
        // title.
        if (i == kQuestionsPerKind) break;
        StoredQuestion q;
        q.id = kQuestionsPerKind + i + 1;
        q.categoryId = 2;
        q.title = title;
        if (i % 9 != 8) q.itemId = kQuestionSubjects[s].id;
        fill(q, i);
        questions.push_back(q);
        ++i;
      }
    }
  }

  static void fill(StoredQuestion& q, int i) {
    static const char* months[] = {"Sep", "Oct", "Nov"};
    // The id and the name both go by i % 8, so member 200 goes with Chidi Okafor. For i = 3, 10,
    // 17 and so on the demo member asks instead.
    q.askerId = i % 7 == 3 ? DemoChatRoutes::kDemoMemberId : 200 + i % 8;
    q.asker =
        q.askerId == DemoChatRoutes::kDemoMemberId ? "Ada Obi" : kAskers[static_cast<std::size_t>(i) % kAskers.size()];
    // Runs after the name is set, so it can blank the demo member's too, as at i = 10.
    if (i % 11 == 10) q.asker.clear();
    q.hasPicture = i % 5 != 4;
    q.datePosted = std::to_string(1 + (i * 7) % 28) + " " + months[i % 3] + " 2026";
    q.totalAnswers = answerCount(q.id);
    // Spreads the last answers over 5000 minutes in an order unlike that of the ids: i = 1 lands
    // on minute 2919, i = 2 on minute 838.
    q.lastAnswered = q.totalAnswers ? 1760000000LL + (i * 7919) % 5000 * 60 : 0;
  }

  // Looks the id up in the list of its category, since 1 is a school in one and Mathematics in the
  // other. Null means no id or an unknown one.
  const Item* item(int categoryId, std::optional<int> id) const {
    if (!id) return nullptr;
    for (const Item& it : categoryId == 2 ? kQuestionSubjects : kQuestionSchools)
      if (it.id == *id) return &it;
    return nullptr;
  }

  Json questionJson(const StoredQuestion& q) const {
    const Item* it = item(q.categoryId, q.itemId);
    const std::string picture =
        q.askerId == DemoChatRoutes::kDemoMemberId ? "ada.png" : "cache/40_0_no_image_placeholder.png";
    // A question without an item gets item_id 0 and empty strings, whereas a missing name or
    // picture goes out as null.
    return Json{{"question_id", q.id},
                {"title", q.title},
                {"description", q.title},
                {"url", host + "/questions/" + std::to_string(q.id)},
                {"date_posted", q.datePosted},
                {"total_answers", q.totalAnswers},
                {"category_id", q.categoryId},
                {"category_title", q.categoryId == 2 ? "Academic Based" : "School Based"},
                {"item_id", it ? it->id : 0},
                {"item_title", it ? it->title : ""},
                {"item_url", it ? host + "/items/" + std::to_string(it->id) : ""},
                {"display_name", q.asker.empty() ? Json(nullptr) : Json(q.asker)},
                {"user_image_url", q.hasPicture ? Json(host + "/storage/members/" + picture) : Json(nullptr)},
                {"send_notification", q.sendNotification}};
  }

  static std::optional<int> caller(const RecordedRequest& request) {
    return request.header("Authorization") == "Bearer " + DemoChatRoutes::kDemoToken
               ? std::optional<int>(DemoChatRoutes::kDemoMemberId)
               : std::nullopt;
  }

  static Json page(const std::vector<Json>& rows, const RecordedRequest& request) {
    // Unreadable values fall back to 22 rows from row 0. Readable ones are forced into range, so a
    // limit of -5 gives one row and a negative offset starts at the first.
    const long long limit =
        std::clamp(wholeNumber(request.queryValue("limit").value_or("22")).value_or(22), 1LL, 100LL);
    const long long offset = std::max(wholeNumber(request.queryValue("offset").value_or("0")).value_or(0), 0LL);
    Json out = Json::array();
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < rows.size() && out.size() < static_cast<std::size_t>(limit); ++i)
      out.push_back(rows[i]);
    return out;
  }

  FakeReply list(const RecordedRequest& request) {
    std::lock_guard lock(mutex);
    const int categoryId = wholeNumber(request.queryValue("category_id").value_or("1")).value_or(1) == 2 ? 2 : 1;
    const std::string search = lower(request.queryValue("search_text").value_or(""));
    const std::string filter = request.queryValue("selected_filter").value_or("");
    const long long itemId = wholeNumber(request.queryValue("item_id").value_or("0")).value_or(0);
    std::vector<const StoredQuestion*> rows;
    // The newest first.
    for (auto it = questions.rbegin(); it != questions.rend(); ++it) {
      const StoredQuestion& q = *it;
      if (q.categoryId != categoryId) continue;
      if (!search.empty() && lower(q.title).find(search) == std::string::npos) continue;
      if (itemId != 0 && (!q.itemId || *q.itemId != itemId)) continue;
      if (filter == "unanswered" && q.totalAnswers != 0) continue;
      if (filter == "recently_answered" && q.totalAnswers == 0) continue;
      rows.push_back(&q);
    }
    // The rows arrive newest first, and the stable sort keeps that order where two last answers
    // fall on the same minute.
    if (filter == "recently_answered")
      std::stable_sort(rows.begin(), rows.end(), [](const StoredQuestion* a, const StoredQuestion* b) {
        return a->lastAnswered > b->lastAnswered;
      });
    std::vector<Json> all;
    for (const StoredQuestion* q : rows) all.push_back(questionJson(*q));
    // Sent with every reply, whatever the filters leave. Subjects go out as an object keyed by id
    // ("4": "Physics") and schools as an array, and the ordered JSON type keeps both in list
    // order.
    Json items = Json::object();
    for (const Item& s : kQuestionSubjects) items[std::to_string(s.id)] = s.title;
    Json institutions = Json::array();
    for (const Item& i : kQuestionSchools)
      institutions.push_back(Json{{"id", i.id}, {"title", i.title}, {"acronym", i.acronym}});
    return reply(
        200,
        Json{{"status", 1},
             {"message", "Questions"},
             {"data",
              {{"questions", page(all, request)}, {"category", {{"items", items}, {"institutions", institutions}}}}}});
  }

  // Lists both categories together, going by the user_id in the query and not by the token.
  // Without a readable user_id the refusal goes out with HTTP status 200, unlike the 401 and 422
  // of store().
  FakeReply own(const RecordedRequest& request) {
    std::lock_guard lock(mutex);
    const std::optional<long long> userId = wholeNumber(request.queryValue("user_id").value_or(""));
    if (!userId) return refusal(200, "Tell us whose questions to show");
    std::vector<Json> all;
    for (auto it = questions.rbegin(); it != questions.rend(); ++it)
      if (it->askerId == *userId) all.push_back(questionJson(*it));
    return reply(200, Json{{"status", 1}, {"message", "Questions"}, {"data", {{"questions", page(all, request)}}}});
  }

  // Posts a question, or first offers similar ones. With find_match set to 1 any match ends the
  // call before anything is stored, so the client has to send again without it to post. Otherwise
  // the question is saved and found_items comes back empty.
  FakeReply store(const RecordedRequest& request) {
    const std::optional<int> who = caller(request);
    if (!who) return refusal(401, "Unauthorized");
    const std::string text = formValue(request.body, "question");
    if (text.empty()) return refusal(422, "The question field is required.");
    const int categoryId = formValue(request.body, "category_id") == "2" ? 2 : 1;
    const std::optional<long long> itemId = wholeNumber(formValue(request.body, "cat_item_id"));
    std::lock_guard lock(mutex);
    if (formValue(request.body, "find_match") == "1") {
      const std::set<std::string> words = keyWords(text);
      Json found = Json::array();
      for (auto it = questions.rbegin(); it != questions.rend() && found.size() < 5; ++it) {
        if (it->categoryId != categoryId) continue;
        const std::set<std::string> theirs = keyWords(it->title);
        if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return theirs.count(w) > 0; }))
          found.push_back(questionJson(*it));
      }
      if (!found.empty())
        return reply(200,
                     Json{{"status", 1}, {"message", "Similar questions found"}, {"data", {{"found_items", found}}}});
    }
    StoredQuestion q;
    q.id = static_cast<int>(questions.size()) + 1;
    q.categoryId = categoryId;
    q.title = text;
    // An item that the chosen category does not have is dropped, and the question is stored
    // without one.
    if (itemId && item(categoryId, static_cast<int>(*itemId))) q.itemId = static_cast<int>(*itemId);
    q.askerId = *who;
    q.asker = "Ada Obi";
    q.datePosted = "Just now";
    q.sendNotification = formValue(request.body, "send_notification") == "1";
    questions.push_back(q);
    return reply(200, Json{{"status", 1}, {"message", "Question posted"}, {"data", {{"found_items", Json::array()}}}});
  }
};

// Computes the count from the id alone, so it can be asked for without the stored questions. Both
// kinds follow the same pattern: question 2 has i = 1 and gets 5 answers, while i = 5 gives none.
// Ids outside the seeded range give 0.
int DemoQuestionRoutes::answerCount(long long questionId) {
  if (questionId < 1 || questionId > 2 * kQuestionsPerKind) return 0;
  const int i = static_cast<int>((questionId - 1) % kQuestionsPerKind);
  return i % 6 == 5 ? 0 : (i * 5) % 9;
}

// The state is complete before the first route is installed, so seeding runs without the lock, and
// each handler's own shared_ptr keeps the state alive.
DemoQuestionRoutes::DemoQuestionRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  state_->host = service.baseUrl();
  state_->seed();
  std::shared_ptr<State> state = state_;
  service.handle("GET", kListPath, [state](const RecordedRequest& r) { return state->list(r); });
  service.handle("GET", kOwnListPath, [state](const RecordedRequest& r) { return state->own(r); });
  service.handle("POST", kStorePath, [state](const RecordedRequest& r) { return state->store(r); });
}
