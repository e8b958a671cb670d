/*
 * Answers paged question and passage lists, their counts, topics and subjects from a bank held in
 * memory, and makes such banks from a folder of JSON files or from a seed. Requests go through
 * State, which takes the current ServedBank; `answer` then chooses the rows by path and query and
 * wraps them in the envelope. setBank publishes a new constant ServedBank, so a request under way
 * finishes on the one it took. ServedBank sorts questions and passages by id first, because
 * `select` finds its first row by binary search.
 */
#include "question_bank_routes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include "route_helpers.h"

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::refusal;

const std::string kNewQuestions = "/api/classroom/new_question";
const std::string kUpdatedQuestions = "/api/classroom/updated_question";
const std::string kUpdatedRefs = "/api/classroom/updated_question_ref";
const std::string kCountSuffix = "/count";
const std::string kTopicsPath = "/api/classroom/v2/topics-questions";
// Ends in a slash so that what follows it in a path is the bare topic id.
const std::string kTopicPrefix = "/api/classroom/v2/topic/";
const std::string kSubjectsPath = "/api/classroom/subjects";

// A page is at most this long when the request names no limit.
constexpr std::int64_t kDefaultLimit = 1000;

// A query value that is not a whole number; answered as the service answers a bad request.
struct BadQuery {
  std::string key;
};

// An absent key gives nullopt, which callers read as "no filter" or replace by a default. A
// present value must be a whole number from first to last character: an empty text, "12x" or a
// number beyond 64 bits throws BadQuery, which State::reply turns into a 400.
std::optional<std::int64_t> strictNumber(const RecordedRequest& request, const std::string& key) {
  const auto text = request.queryValue(key);
  if (!text) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  if (text->empty() || error != std::errc() || stop != end) throw BadQuery{key};
  return value;
}

// A whole-number field, or 0: tests serve deliberately broken objects, and the service must still
// page them for the client to refuse.
std::int64_t integer(const Json& object, const char* key) {
  const auto field = object.find(key);
  return field != object.end() && field->is_number_integer() ? field->get<std::int64_t>() : 0;
}

std::int64_t idOf(const Json& object) { return integer(object, "id"); }

// Objects without an integer id sort as 0, and the stable sort keeps objects with equal ids in
// their given order.
void sortById(std::vector<Json>& objects) {
  std::stable_sort(objects.begin(), objects.end(), [](const Json& a, const Json& b) { return idOf(a) < idOf(b); });
}

// The service's envelope around already serialised data.
FakeReply envelope(const std::string& message, const std::string& data) {
  std::string body = R"({"status":1,"message":)";
  // Dumping the message through Json adds the quotes and escapes it; `data` is pasted in
  // unchanged, so it must already be valid JSON.
  body += Json(message).dump();
  body += R"(,"data":)";
  body += data;
  body += '}';
  return FakeReply::json(200, std::move(body));
}

// Takes pointers so that a page is written without copying its rows; no items give "[]".
std::string jsonList(const std::vector<const Json*>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i]->dump();
  }
  out += ']';
  return out;
}

// Which rows of a list a request selects: ids above `afterId`, the other tests on each row.
struct Selection {
  // The lowest possible value, so that a request without a starting id also gets rows whose id is
  // 0 or negative.
  std::int64_t afterId = std::numeric_limits<std::int64_t>::min();
  std::optional<std::int64_t> firstYear;
  std::optional<std::int64_t> lastYear;
  std::optional<std::int64_t> updatedAfter;
  // Rows changed at any time after they were added (the changed list asked without a date).
  bool changedSinceAdded = false;
};

// The bank with the columns the filters read laid out for scanning, so a page of a
// 100,000-question bank costs a binary search and one pass over plain integers.
struct ServedBank {
  // Entry i of each question column describes bank.questions[i], and the passage columns match
  // bank.passages in the same way. Positions found in a column are used directly as positions in
  // the list, so the order of the lists must not change after construction.
  DemoQuestionBank bank;
  std::vector<std::int64_t> questionIds;
  std::vector<std::int64_t> questionYears;
  std::vector<std::int64_t> questionUpdated;
  std::vector<std::int64_t> questionAdded;
  std::vector<std::int64_t> passageIds;
  std::vector<std::int64_t> passageUpdated;
  // Maps a topic id to its position in bank.topics; if an id occurs twice, the later topic is the
  // one found.
  std::map<std::int64_t, std::size_t> topicAt;

  // Both sorts come before the columns are copied; sorting afterwards would break the match
  // between columns and rows. A missing or non-integer field is stored as 0.
  explicit ServedBank(DemoQuestionBank from) : bank(std::move(from)) {
    sortById(bank.questions);
    sortById(bank.passages);
    for (const Json& question : bank.questions) {
      questionIds.push_back(idOf(question));
      questionYears.push_back(integer(question, "exam_year"));
      questionUpdated.push_back(integer(question, "date_updated"));
      questionAdded.push_back(integer(question, "date_added"));
    }
    for (const Json& passage : bank.passages) {
      passageIds.push_back(idOf(passage));
      passageUpdated.push_back(integer(passage, "update_date"));
    }
    for (std::size_t i = 0; i < bank.topics.size(); ++i) topicAt[idOf(bank.topics[i])] = i;
  }

  // The matching rows' positions from `offset` on, at most `limit` of them (-1: count only),
  // and the number of all matching rows.
  static std::pair<std::vector<std::size_t>, std::int64_t> select(const std::vector<std::int64_t>& ids,
                                                                  const std::vector<std::int64_t>* years,
                                                                  const std::vector<std::int64_t>& updated,
                                                                  const Selection& selection, std::int64_t offset,
                                                                  std::int64_t limit,
                                                                  const std::vector<std::int64_t>* added = nullptr) {
    std::vector<std::size_t> page;
    // The first id strictly above afterId: with ids 3, 5, 9 and afterId 5, the start is 2, the
    // position of 9.
    const auto start =
        static_cast<std::size_t>(std::upper_bound(ids.begin(), ids.end(), selection.afterId) - ids.begin());
    const bool sinceAdded = selection.changedSinceAdded && added;
    // With no test to run on each row, the total is a subtraction and the page is a plain stretch
    // of positions. For 10 rows, start 2, offset 6 and limit 5, the total is 8 and the page holds
    // positions 8 and 9.
    const bool plain = !selection.firstYear && !selection.lastYear && !selection.updatedAfter && !sinceAdded;
    if (plain) {
      const auto total = static_cast<std::int64_t>(ids.size() - start);
      for (std::int64_t i = offset; i < total && static_cast<std::int64_t>(page.size()) < limit; ++i) {
        page.push_back(start + static_cast<std::size_t>(i));
      }
      return {page, total};
    }
    // Counts matching rows, on the page or not, so the loop runs on after the page is full to get
    // the total. With offset 2 and limit 3, the rows found while `matched` is 2, 3 and 4 are kept.
    std::int64_t matched = 0;
    for (std::size_t i = start; i < ids.size(); ++i) {
      // `years` is null for passages, so a selection on passages must leave both years unset. The
      // year bounds themselves are inclusive.
      if (selection.firstYear && (*years)[i] < *selection.firstYear) continue;
      if (selection.lastYear && (*years)[i] > *selection.lastYear) continue;
      // A row updated exactly at the given moment is left out; only later changes count.
      if (selection.updatedAfter && updated[i] <= *selection.updatedAfter) continue;
      if (sinceAdded && updated[i] <= (*added)[i]) continue;
      if (matched >= offset && static_cast<std::int64_t>(page.size()) < limit) page.push_back(i);
      ++matched;
    }
    return {page, matched};
  }
};

}  // namespace

// Shared by the routes object and the handlers it installed, so neither outlives the other's data.
struct QuestionBankRoutes::State {
  // Guards the `served` pointer only. The bank behind it is constant once published, so it is read
  // without the lock.
  mutable std::mutex mutex;
  std::shared_ptr<const ServedBank> served;
  // Ids that already have a route. They stay here when a new bank drops the topic: the route
  // remains and `answer` replies 404 for it.
  std::set<std::int64_t> routedTopics;

  // Returns a shared copy of the pointer, which keeps the bank alive for the caller even if
  // setBank replaces it meanwhile.
  std::shared_ptr<const ServedBank> current() const {
    std::lock_guard lock(mutex);
    return served;
  }

  // Takes the bank once, so a whole answer comes from a single bank and the row pointers gathered
  // on the way stay valid until the text is built.
  FakeReply reply(const RecordedRequest& request) const {
    const std::shared_ptr<const ServedBank> bank = current();
    try {
      return answer(*bank, request);
    } catch (const BadQuery& bad) {
      return refusal(400, "The " + bad.key + " must be a whole number.");
    }
  }

  static FakeReply answer(const ServedBank& bank, const RecordedRequest& request) {
    const std::string& path = request.path;
    // Cuts "/count" off so that a list and its count share one branch and the same filters. Topics
    // and subjects are compared by the full path, so they have no count form.
    const bool isCount = path.ends_with(kCountSuffix);
    const std::string list = isCount ? path.substr(0, path.size() - kCountSuffix.size()) : path;

    if (list == kNewQuestions || list == kUpdatedQuestions) {
      Selection selection;
      if (list == kNewQuestions) {
        // The id is exclusive: from_id=5 starts at the first id above 5, so a client can pass the
        // last id it holds.
        if (const auto fromId = strictNumber(request, "from_id")) selection.afterId = *fromId;
        selection.firstYear = strictNumber(request, "start_year");
        selection.lastYear = strictNumber(request, "end_year");
      } else {
        // Without the date of the last sync, every question changed after it was added.
        selection.updatedAfter = strictNumber(request, "update_date");
        selection.changedSinceAdded = !selection.updatedAfter;
      }
      return rows(bank.bank.questions, bank.questionIds, &bank.questionYears, bank.questionUpdated, selection, request,
                  isCount, "Questions fetched successfully", &bank.questionAdded);
    }
    if (list == kUpdatedRefs) {
      Selection selection;
      // Without this date no test is left on the rows, and every passage is selected.
      selection.updatedAfter = strictNumber(request, "last_update_date");
      return rows(bank.bank.passages, bank.passageIds, nullptr, bank.passageUpdated, selection, request, isCount,
                  "Question references fetched successfully", nullptr);
    }
    if (path == kTopicsPath) {
      std::string data = "[";
      for (std::size_t i = 0; i < bank.bank.topics.size(); ++i) {
        // The list carries no notes; a note comes with its one topic.
        Json topic = bank.bank.topics[i];
        // Changes the copy made above; the bank's own topic keeps its note for the single-topic
        // route.
        topic["content"] = nullptr;
        if (i > 0) data += ',';
        data += topic.dump();
      }
      return envelope("Topics fetched successfully", data + "]");
    }
    if (path.starts_with(kTopicPrefix)) {
      std::int64_t id = 0;
      const std::string text = path.substr(kTopicPrefix.size());
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), id);
      const auto found = bank.topicAt.find(id);
      // The whole remainder must be a number, so "7x" and "7/count" are refused. A failed parse
      // may leave id at 0, but the checks on the text refuse it whatever the lookup found.
      if (text.empty() || error != std::errc() || stop != text.data() + text.size() || found == bank.topicAt.end()) {
        return refusal(404, "Topic not found");
      }
      return envelope("Topic fetched successfully", bank.bank.topics[found->second].dump());
    }
    if (path == kSubjectsPath) {
      std::vector<const Json*> all;
      for (const Json& subject : bank.bank.subjects) all.push_back(&subject);
      return envelope("Subjects fetched successfully", jsonList(all));
    }
    return refusal(404, "No such route in the fake service");
  }

  static FakeReply rows(const std::vector<Json>& objects, const std::vector<std::int64_t>& ids,
                        const std::vector<std::int64_t>* years, const std::vector<std::int64_t>& updated,
                        const Selection& selection, const RecordedRequest& request, bool isCount,
                        const std::string& message, const std::vector<std::int64_t>* added) {
    if (isCount) {
      // A limit of 0 keeps the page empty while the total is still counted in full. The offset and
      // limit of the request are not read for a count, so bad values there are not refused.
      const std::int64_t total = ServedBank::select(ids, years, updated, selection, 0, 0, added).second;
      return FakeReply::text(200, std::to_string(total), "text/plain");
    }
    const std::int64_t offset = strictNumber(request, "offset").value_or(0);
    const std::int64_t limit = strictNumber(request, "limit").value_or(kDefaultLimit);
    // Must come before `select`: in its plain case a negative offset would reach rows in front of
    // the starting position.
    if (offset < 0 || limit < 0) return refusal(400, "The offset and limit must not be negative.");
    const std::vector<std::size_t> page =
        ServedBank::select(ids, years, updated, selection, offset, limit, added).first;
    std::vector<const Json*> items;
    items.reserve(page.size());
    for (std::size_t i : page) items.push_back(&objects[i]);
    return envelope(message, jsonList(items));
  }
};

QuestionBankRoutes::QuestionBankRoutes(FakeService& service, DemoQuestionBank bank)
    : service_(service), state_(std::make_shared<State>()) {
  // The bank has to be in place before installTopicRoutes, which reads the topic ids from it.
  state_->served = std::make_shared<const ServedBank>(std::move(bank));
  // The handlers hold the state, not this object, so they stay usable after it is gone.
  const std::shared_ptr<const State> state = state_;
  for (const std::string& list : {kNewQuestions, kUpdatedQuestions, kUpdatedRefs}) {
    for (const std::string& path : {list, list + kCountSuffix}) {
      service_.handle("GET", path, [state](const RecordedRequest& request) { return state->reply(request); });
    }
  }
  for (const std::string& path : {kTopicsPath, kSubjectsPath}) {
    service_.handle("GET", path, [state](const RecordedRequest& request) { return state->reply(request); });
  }
  installTopicRoutes();
}

void QuestionBankRoutes::setBank(DemoQuestionBank bank) {
  // Sorting and copying the columns happens outside the lock; requests are held up only for the
  // moment of the pointer move.
  auto served = std::make_shared<const ServedBank>(std::move(bank));
  {
    std::lock_guard lock(state_->mutex);
    state_->served = std::move(served);
  }
  installTopicRoutes();
}

void QuestionBankRoutes::installTopicRoutes() {
  const std::shared_ptr<const State> state = state_;
  for (const auto& [id, unused] : state_->current()->topicAt) {
    // Skips ids routed earlier. Their handlers look up the current bank on each request, so they
    // need no renewal after a change of bank.
    if (!state_->routedTopics.insert(id).second) continue;
    service_.handle("GET", kTopicPrefix + std::to_string(id),
                    [state](const RecordedRequest& request) { return state->reply(request); });
  }
}

FakeReply QuestionBankRoutes::reply(const RecordedRequest& request) const { return state_->reply(request); }

// Looks at the path alone, not the method. Any path under the topic prefix counts as handled, even
// one whose id the bank lacks; `reply` then answers it with 404.
bool QuestionBankRoutes::handles(const RecordedRequest& request) {
  const std::string& path = request.path;
  for (const std::string& list : {kNewQuestions, kUpdatedQuestions, kUpdatedRefs}) {
    if (path == list || path == list + kCountSuffix) return true;
  }
  return path == kTopicsPath || path == kSubjectsPath || path.starts_with(kTopicPrefix);
}

// --- Loading the demo bank ---

namespace {

Json readJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  try {
    return Json::parse(in);
  } catch (const Json::exception& error) {
    // Rethrown with the file name, since the parser's message does not say which file was at
    // fault.
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

void appendArray(std::vector<Json>& into, const std::filesystem::path& file) {
  Json array = readJsonFile(file);
  if (!array.is_array()) throw std::runtime_error(file.string() + ": expected a JSON array");
  for (Json& item : array) {
    // Stricter than `integer`, which reads a bad id as 0. The `contains` test must precede
    // item["id"], because indexing a missing key would add it to the object.
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer()) {
      throw std::runtime_error(file.string() + ": every entry needs an integer \"id\"");
    }
    into.push_back(std::move(item));
  }
}

// Compares neighbours only, so the list must already be sorted by id: 3, 5, 5 is caught, 5, 3, 5
// would not be.
void requireUniqueIds(const std::vector<Json>& sorted, const std::string& what) {
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (idOf(sorted[i]) == idOf(sorted[i - 1])) {
      throw std::runtime_error(what + " id " + std::to_string(idOf(sorted[i])) + " appears twice");
    }
  }
}

}  // namespace

DemoQuestionBank loadDemoQuestionBank(const std::string& folder) {
  const std::filesystem::path root(folder);
  DemoQuestionBank bank;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // If the folder cannot be opened, the iterator starts at its end and the loop does nothing; the
  // error is tested after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(root / "questions", error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (error) throw std::runtime_error("cannot list " + (root / "questions").string() + ": " + error.message());
  // Directory order is unspecified, so sorting makes the files load in the same order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) appendArray(bank.questions, file);
  appendArray(bank.passages, root / "passages.json");
  // Topics and subjects may be absent and then stay empty, while a missing passages.json throws.
  // Neither of these two lists is sorted or checked for repeated ids.
  if (std::filesystem::exists(root / "topics.json")) appendArray(bank.topics, root / "topics.json");
  if (std::filesystem::exists(root / "subjects.json")) appendArray(bank.subjects, root / "subjects.json");
  sortById(bank.questions);
  sortById(bank.passages);
  requireUniqueIds(bank.questions, "question");
  requireUniqueIds(bank.passages, "passage");
  return bank;
}

// --- The synthetic bank ---

namespace {

// splitmix64: the same sequence on every platform and standard library, unlike std's
// distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Both ends are included: between(2, 4) adds 0, 1 or 2 to 2. `high` must not be below `low`, as
  // a span of 0 would divide by zero.
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[next() % N];
  }

 private:
  std::uint64_t state_;
};

constexpr std::array<const char*, 64> kWords = {
    "energy",   "the",       "reaction",    "government", "market",   "equation",    "cell",      "of",
    "between",  "pressure",  "value",       "demand",     "student",  "temperature", "theory",    "writer",
    "which",    "following", "constant",    "velocity",   "organism", "supply",      "power",     "state",
    "in",       "river",     "a",           "population", "is",       "solution",    "character", "poem",
    "acid",     "force",     "legislature", "price",      "tissue",   "function",    "angle",     "and",
    "mass",     "system",    "process",     "most",       "correct",  "given",       "when",      "current",
    "element",  "source",    "statement",   "village",    "policy",   "example",     "factor",    "result",
    "increase", "describes", "shows",       "best",       "from",     "its",         "after",     "those"};

constexpr std::array<int, 8> kSubjectIds = {1, 2, 3, 4, 5, 7, 8, 11};
constexpr std::array<const char*, 4> kBodies = {"jamb", "waec", "neco", "post_utme"};

// Prose of at most `length` characters and within a few of it, ending with a full stop.
std::string prose(Random& random, std::size_t length) {
  std::string text;
  bool capital = true;
  // A word that does not fit is drawn again, and the 24th miss in total ends the text. This gives
  // short words a chance to fill the space that is left.
  for (int misses = 0; misses < 24;) {
    std::string word = kWords[random.next() % kWords.size()];
    if (capital) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    // Counts the space before the word and keeps one character for the closing stop. With 12
    // characters written and a length of 20, a word of up to 6 letters fits.
    if (text.size() + (text.empty() ? 0 : 1) + word.size() + 1 > length) {
      ++misses;
      continue;
    }
    if (!text.empty()) text += ' ';
    text += word;
    capital = false;
    if (random.chance(12) && text.size() + 2 < length) {
      text += '.';
      capital = true;
    }
  }
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

std::string texFormula(Random& random) {
  // Both numbers are drawn before the form is chosen, so each formula uses up three draws
  // whichever form it takes.
  const int a = random.between(2, 9);
  const int b = random.between(2, 19);
  switch (random.between(0, 4)) {
    // Built from its roots a and b: 3 and 5 give x^2 - 8x + 15 = 0.
    case 0: return "\\(x^{2} - " + std::to_string(a + b) + "x + " + std::to_string(a * b) + " = 0\\)";
    case 1: return "\\(\\frac{" + std::to_string(a) + "}{" + std::to_string(b) + "}\\)";
    // The root simplifies to a times the root of b: 3 and 2 give the root of 18.
    case 2: return "\\(\\sqrt{" + std::to_string(a * a * b) + "}\\)";
    case 3: return "\\(" + std::to_string(a) + ".0 \\times 10^{" + std::to_string(b % 9 + 1) + "}\\)";
    default: return "\\(\\log_{" + std::to_string(a) + "} " + std::to_string(a * a) + "\\)";
  }
}

std::string paragraph(Random& random, int low, int high) {
  // The target includes the 7 characters of the paragraph tags, so the result never exceeds
  // `high`. Starting 10 above `low` makes up for prose that ends a little short.
  const auto target = static_cast<std::size_t>(random.between(low + 10, high));
  return "<p>" + prose(random, target - 7) + "</p>";
}

Json synthesiseQuestion(Random& random, int id, int passageCount) {
  constexpr std::int64_t kBase = 1577836800;  // 2020-01-01: fixed so that the bank is reproducible
  const int catId = random.pick(kSubjectIds);
  const std::string body = random.pick(kBodies);
  // A jamb question is never theory, and no number is drawn for it. Draws follow one sequence, so
  // adding, dropping or moving one changes everything generated after it for the same seed.
  const bool theory = body != "jamb" && random.chance(4);
  const bool maths = catId == 1 || catId == 3 || catId == 4;

  const auto target = static_cast<std::size_t>(random.between(160, 400));
  std::string tex = maths && random.chance(70) ? " " + texFormula(random) : "";
  // Tags, prose and formula together stay within the target: 160 with a 21-character `tex` leaves
  // 132 for the prose. The smallest target is far above any formula's length, so the unsigned
  // subtraction cannot wrap.
  std::string question = "<p>" + prose(random, target - 7 - tex.size()) + tex + "</p>";

  std::array<std::string, 5> options;
  std::string correct;
  if (!theory) {
    const int count = random.chance(20) ? 5 : 4;
    for (int i = 0; i < count; ++i) {
      const auto length = static_cast<std::size_t>(random.between(8, 60));
      std::string option = maths && random.chance(30) ? texFormula(random) : prose(random, length);
      // Prose can come out a word short of a tiny target; an option is never that short.
      options[static_cast<std::size_t>(i)] = option.size() < 5 ? "None of these." : option;
    }
    // Picks among the filled options only, so "e" can come up only when there are five. A theory
    // question keeps its options and answer empty.
    correct = std::string(1, static_cast<char>('a' + random.between(0, count - 1)));
  }

  int refId = 0;
  // 0 means no passage. The count is tested first because between(1, 0) would divide by zero;
  // otherwise the number matches the ids 1 to passageCount given in synthesiseQuestionBank.
  if (passageCount > 0 && (catId == 2 ? random.chance(40) : random.chance(2))) refId = random.between(1, passageCount);
  const std::int64_t added = kBase + static_cast<std::int64_t>(random.next() % (4LL * 365 * 86400));
  // About 30 in 100 questions get a later date. The others keep equal dates, which leaves them out
  // of the changed list when it is asked without a date.
  const std::int64_t updated =
      random.chance(30) ? added + static_cast<std::int64_t>(random.next() % (365LL * 86400)) : added;
  // Takes three forms: a file name in 3 of 100 cases, and the rest split evenly between an empty
  // string and null, about 48.5 each.
  Json answerImage = nullptr;
  if (random.chance(3)) {
    answerImage = "a" + std::to_string(id) + ".png";
  } else if (random.chance(50)) {
    answerImage = "";
  }

  // The entries of a braced list are evaluated from left to right, so the draws for year, photo
  // and explanation come in this order; reordering these fields would change the bank.
  return Json{{"id", id},
              {"cat_id", catId},
              {"ref_id", refId},
              {"exam_body", body},
              {"exam_year", random.between(2000, 2024)},
              {"question", question},
              {"option_a", options[0]},
              {"option_b", options[1]},
              {"option_c", options[2]},
              {"option_d", options[3]},
              {"option_e", options[4]},
              {"correct_answer", correct},
              {"photo", random.chance(5) ? "q" + std::to_string(id) + ".png" : std::string()},
              {"explanation", paragraph(random, 200, 600)},
              {"is_hidden", 1},
              {"type", theory ? "theory" : "obj"},
              {"editor_images", ""},
              {"date_added", added},
              {"date_updated", updated},
              {"content", nullptr},
              {"novel_id", nullptr},
              {"answer_image", answerImage}};
}

}  // namespace

// The same counts and seed give the same bank. Passages are drawn first from the same sequence, so
// another passage count also changes the questions. Topics and subjects stay empty.
DemoQuestionBank synthesiseQuestionBank(int questionCount, int passageCount, unsigned seed) {
  Random random(seed);
  DemoQuestionBank bank;
  // A negative count is raised to 0 here, since casting it would ask for a huge reserve; the loop
  // below then adds nothing.
  bank.passages.reserve(static_cast<std::size_t>(std::max(passageCount, 0)));
  for (int id = 1; id <= passageCount; ++id) {
    std::string content;
    for (int i = random.between(3, 5); i > 0; --i) content += paragraph(random, 300, 600);
    bank.passages.push_back(
        Json{{"id", id},
             {"content", content},
             {"update_date", 1577836800 + static_cast<std::int64_t>(random.next() % (4LL * 365 * 86400))}});
  }
  bank.questions.reserve(static_cast<std::size_t>(std::max(questionCount, 0)));
  for (int id = 1; id <= questionCount; ++id) bank.questions.push_back(synthesiseQuestion(random, id, passageCount));
  return bank;
}
