// The fake service's question-bank endpoints (paging, filters, counts as plain numbers, topics),
// the synthetic bank generator, and the demo bank that the local service serves.

#include "fake_service/question_bank_routes.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "core/utils/app_tables.h"

namespace question_bank_routes_test {

using Json = nlohmann::ordered_json;
using Query = std::vector<std::pair<std::string, std::string>>;

// Builds a request by hand, so that reply() can be tested without a connection. Query values are
// given already decoded: "8.1.0 v" here is "8.1.0%20v" in a real address.
RecordedRequest get(const std::string& path, Query query = {}) {
  RecordedRequest request;
  request.method = "GET";
  request.path = path;
  request.query = std::move(query);
  return request;
}

// Keeps the order of the list, so comparing the result checks the order of the rows as well as
// which ones came.
std::vector<std::int64_t> ids(const Json& list) {
  std::vector<std::int64_t> out;
  for (const Json& item : list) out.push_back(item.at("id").get<std::int64_t>());
  return out;
}

// Ten questions 1..10 of the years 2000..2009, changed at 1000 x id; four passages changed at
// 100 x id; two topics.
DemoQuestionBank smallBank() {
  // Ten questions, four passages and the seed 3. The years and change dates are then overwritten,
  // so the expected rows below don't hang on what the generator draws.
  DemoQuestionBank bank = synthesiseQuestionBank(10, 4, 3);
  for (Json& question : bank.questions) {
    const auto id = question["id"].get<int>();
    question["exam_year"] = 1999 + id;
    question["date_updated"] = 1000 * id;
  }
  for (Json& passage : bank.passages) passage["update_date"] = 100 * passage["id"].get<int>();
  // The first topic has a note and questions, the second is its child and has neither.
  // Json::array() is spelt out because a bare {} would become null, not an empty list.
  bank.topics = {Json{{"id", 31},
                      {"parent_id", 0},
                      {"slug", "motion"},
                      {"subject_id", 4},
                      {"title", "Motion"},
                      {"content", "<p>Speed is distance over time.</p>"},
                      {"has_content", true},
                      {"questions", {1, 2}}},
                 Json{{"id", 32},
                      {"parent_id", 31},
                      {"slug", "speed"},
                      {"subject_id", 4},
                      {"title", "Speed"},
                      {"content", nullptr},
                      {"has_content", false},
                      {"questions", Json::array()}}};
  bank.subjects = {Json{{"id", 4}, {"title", "Physics"}, {"short", "Phy"}, {"slug", "physics"}}};
  return bank;
}

struct ListRow {
  const char* name;
  std::string path;
  Query query;
  std::vector<std::int64_t> expected;
};
// GoogleTest finds this by the type's namespace and prints the row's name in place of its raw
// bytes, so it must stay beside the struct.
void PrintTo(const ListRow& row, std::ostream* out) { *out << row.name; }

class QuestionBankRoutesLists : public ::testing::TestWithParam<ListRow> {};

TEST_P(QuestionBankRoutesLists, ServeThePageThatTheQuerySelects) {
  FakeService service;
  const QuestionBankRoutes routes(service, smallBank());
  const FakeReply reply = routes.reply(get(GetParam().path, GetParam().query));
  // Stops before the body is parsed, and shows it, when the request was refused.
  ASSERT_EQ(reply.status, 200) << reply.body;
  const Json body = Json::parse(reply.body);
  EXPECT_EQ(body.at("status"), 1);
  EXPECT_TRUE(body.at("message").is_string());
  EXPECT_EQ(ids(body.at("data")), GetParam().expected);
}

// The base addresses of the three lists; the count tests add "/count" to them.
const std::string kNew = "/api/classroom/new_question";
const std::string kUpdated = "/api/classroom/updated_question";
const std::string kRefs = "/api/classroom/updated_question_ref";

// Filters come before paging. "fromIdThenOffset" leaves 8, 9 and 10, skips one and takes one,
// which gives 9; "yearsThenOffset" leaves 4, 5 and 6 and skips 4. Years include both ends, while
// from_id and the dates are exclusive: 7000 is question 7's own date, so the list starts at 8.
// With no date the changed list is empty, which rests on the generator's "date_added" not being
// below the small dates set in smallBank().
INSTANTIATE_TEST_SUITE_P(
    Rows, QuestionBankRoutesLists,
    ::testing::Values(
        ListRow{"firstPage", kNew, {{"limit", "3"}, {"offset", "0"}, {"app_version", "8.1.0 v"}}, {1, 2, 3}},
        ListRow{"lastPartialPage", kNew, {{"limit", "3"}, {"offset", "9"}}, {10}},
        ListRow{"offsetPastTheEnd", kNew, {{"limit", "3"}, {"offset", "10"}}, {}},
        ListRow{"fromIdIsExclusive", kNew, {{"limit", "1000"}, {"offset", "0"}, {"from_id", "7"}}, {8, 9, 10}},
        ListRow{"fromIdThenOffset", kNew, {{"limit", "1"}, {"offset", "1"}, {"from_id", "7"}}, {9}},
        ListRow{"fromIdAboveEveryId", kNew, {{"from_id", "10"}}, {}},
        ListRow{"starterYears",
                kNew,
                {{"offset", "0"}, {"start_year", "2000"}, {"end_year", "2002"}, {"limit", "2000"}},
                {1, 2, 3}},
        ListRow{"yearsThenOffset", kNew, {{"start_year", "2003"}, {"end_year", "2005"}, {"offset", "1"}}, {5, 6}},
        ListRow{
            "changedAfterDate", kUpdated, {{"limit", "1000"}, {"offset", "0"}, {"update_date", "7000"}}, {8, 9, 10}},
        ListRow{"changedPaged", kUpdated, {{"limit", "2"}, {"offset", "2"}, {"update_date", "0"}}, {3, 4}},
        ListRow{"changedWithoutDateNeverChangedSinceAdded", kUpdated, {{"limit", "1000"}, {"offset", "0"}}, {}},
        ListRow{"passages", kRefs, {{"limit", "1000"}, {"offset", "0"}}, {1, 2, 3, 4}},
        ListRow{"passagesPaged", kRefs, {{"limit", "3"}, {"offset", "3"}}, {4}},
        ListRow{"passagesChangedAfter", kRefs, {{"last_update_date", "200"}}, {3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountRow {
  const char* name;
  std::string path;
  Query query;
  std::string expected;
};
void PrintTo(const CountRow& row, std::ostream* out) { *out << row.name; }

class QuestionBankRoutesCounts : public ::testing::TestWithParam<CountRow> {};

// A count is the bare number as text, with no JSON envelope around it, so the body is compared as
// a string.
TEST_P(QuestionBankRoutesCounts, AnswerAPlainNumber) {
  FakeService service;
  const QuestionBankRoutes routes(service, smallBank());
  const FakeReply reply = routes.reply(get(GetParam().path, GetParam().query));
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "text/plain");
  EXPECT_EQ(reply.body, GetParam().expected);
}

// The counts follow the same filters as the lists. After 7000 come questions 8, 9 and 10, so 3;
// 10000 is the date of the last question, and an equal date is not newer, so 0. Of the passages,
// dated 100 to 400, just the last is newer than 300.
INSTANTIATE_TEST_SUITE_P(
    Rows, QuestionBankRoutesCounts,
    ::testing::Values(CountRow{"allNew", kNew + "/count", {{"app_version", "8.1.0 v"}}, "10"},
                      CountRow{"newAfterId", kNew + "/count", {{"from_id", "7"}, {"app_version", "8.1.0 v"}}, "3"},
                      CountRow{"changed", kUpdated + "/count", {{"update_date", "7000"}}, "3"},
                      CountRow{"changedEqualDateIsNotNewer", kUpdated + "/count", {{"update_date", "10000"}}, "0"},
                      CountRow{"changedWithoutDate", kUpdated + "/count", {}, "0"},
                      CountRow{"allPassages", kRefs + "/count", {}, "4"},
                      CountRow{"passagesChangedAfter", kRefs + "/count", {{"last_update_date", "300"}}, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionBankRoutes, WithoutADateTheChangedListHoldsEveryQuestionChangedSinceItWasAdded) {
  FakeService service;
  // Large enough for the changed questions to fill more than one page of 2000.
  const DemoQuestionBank bank = synthesiseQuestionBank(12345, 20, 7);
  // The expected ids are worked out here from the bank itself: a question counts as changed when
  // its "date_updated" is later than its "date_added".
  std::vector<std::int64_t> changed;
  for (const Json& question : bank.questions)
    if (question.at("date_updated").get<std::int64_t>() > question.at("date_added").get<std::int64_t>())
      changed.push_back(question.at("id").get<std::int64_t>());
  // More than 3000 are needed for the second page to hold over a thousand rows. It also keeps
  // begin() + 2000 below inside the vector.
  ASSERT_GT(changed.size(), 3000u);
  const QuestionBankRoutes routes(service, bank);
  EXPECT_EQ(routes.reply(get(kUpdated + "/count")).body, std::to_string(changed.size()));
  const Json second = Json::parse(routes.reply(get(kUpdated, {{"limit", "2000"}, {"offset", "2000"}})).body);
  // The second page covers positions 2000 to 3999, or up to the end if there are fewer: with 3500
  // changed questions it would hold 1500.
  const std::vector<std::int64_t> expected(changed.begin() + 2000,
                                           changed.begin() + std::min<std::size_t>(4000, changed.size()));
  EXPECT_EQ(ids(second.at("data")), expected);
}

TEST(QuestionBankRoutes, RefuseAQueryNumberThatIsNotWhole) {
  FakeService service;
  const QuestionBankRoutes routes(service, smallBank());
  // Each pair is sent as the sole parameter, so the refusal can be laid to it. A minus sign, a
  // decimal point and an empty value are refused too: "7.0" is not read as 7.
  for (const auto& [key, value] : Query{{"limit", "ten"}, {"offset", "-1"}, {"from_id", "7.0"}, {"from_id", ""}}) {
    const FakeReply reply = routes.reply(get(kNew, {{key, value}}));
    EXPECT_EQ(reply.status, 400) << key << "=" << value;
    // Unlike an unknown topic, which is checked by its envelope alone, a bad number must show in
    // both the HTTP status and the envelope.
    EXPECT_EQ(Json::parse(reply.body).at("status"), 0) << key << "=" << value;
  }
}

TEST(QuestionBankRoutes, ServeTopicsWithoutNotesAndOneTopicWithItsNote) {
  FakeService service;
  const QuestionBankRoutes routes(service, smallBank());
  const Json list = Json::parse(routes.reply(get("/api/classroom/v2/topics-questions")).body);
  EXPECT_EQ(ids(list.at("data")), (std::vector<std::int64_t>{31, 32}));
  // Topic 31 does have a note in the bank, so the null shows that the list leaves it out; the
  // request for the single topic below brings it.
  EXPECT_TRUE(list["data"][0].at("content").is_null());
  EXPECT_EQ(list["data"][0].at("questions"), Json({1, 2}));

  const Json one = Json::parse(routes.reply(get("/api/classroom/v2/topic/31", {{"user_id", "5"}})).body);
  EXPECT_EQ(one.at("data").at("content"), "<p>Speed is distance over time.</p>");
  // An unknown topic still gets a JSON envelope, with the status 0.
  const FakeReply missing = routes.reply(get("/api/classroom/v2/topic/99"));
  EXPECT_EQ(Json::parse(missing.body).at("status"), 0);

  const Json subjects = Json::parse(routes.reply(get("/api/classroom/subjects")).body);
  EXPECT_EQ(subjects.at("data")[0].at("title"), "Physics");
}

// Over real HTTP: the handlers are installed, outlive the routes object, and follow setBank.
TEST(QuestionBankRoutes, AnswerOverHttpAndFollowAReplacedBank) {
  FakeService service;
  // Held by pointer so that it can be destroyed below while the service keeps running.
  auto routes = std::make_unique<QuestionBankRoutes>(service, smallBank());
  httplib::Client client(service.baseUrl());
  auto count = client.Get("/api/classroom/new_question/count?app_version=8.1.0%20v");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->body, "10");
  EXPECT_EQ(count->get_header_value("Content-Type"), "text/plain");

  // A size other than ten, and a topic id that smallBank() lacks, make it plain which bank
  // answered.
  DemoQuestionBank bigger = synthesiseQuestionBank(2500, 5);
  bigger.topics = {Json{{"id", 40},
                        {"parent_id", 0},
                        {"slug", "cells"},
                        {"subject_id", 5},
                        {"title", "Cells"},
                        {"content", "<p>Cells.</p>"}}};
  routes->setBank(std::move(bigger));
  // From here on the installed handlers answer alone, so they must not reach the bank through the
  // routes object.
  routes.reset();
  auto page = client.Get("/api/classroom/new_question?limit=1000&offset=2000&app_version=8.1.0%20v");
  ASSERT_TRUE(page);
  const Json body = Json::parse(page->body);
  // The page asks for 1000 rows from position 2000, but 2500 questions leave just 500. Ids start
  // at 1, so the first row is 2001.
  ASSERT_EQ(body.at("data").size(), 500u);
  EXPECT_EQ(body["data"][0].at("id"), 2001);
  auto topic = client.Get("/api/classroom/v2/topic/40");
  ASSERT_TRUE(topic);
  EXPECT_EQ(Json::parse(topic->body).at("data").at("title"), "Cells");
  // The count address belongs to the routes too, but an address that merely shares the
  // "/api/classroom/" start does not.
  EXPECT_TRUE(QuestionBankRoutes::handles(get("/api/classroom/updated_question_ref/count")));
  EXPECT_FALSE(QuestionBankRoutes::handles(get("/api/classroom/question_data")));
}

// --- The shape every served question must have, for the demo bank and the synthetic one ---

const std::set<std::string> kBodies = {"jamb", "waec", "neco", "post_utme"};
// The order matters: problemWith() takes the answer letter minus 'a' as the index, so "c" picks
// the third entry.
const char* const kOptionKeys[] = {"option_a", "option_b", "option_c", "option_d", "option_e"};

// An empty text when the question is well formed, else what is wrong with it.
std::string problemWith(const Json& q, const std::set<std::int64_t>& passageIds) {
  // Presence and kind are checked before any value is used. The later checks read the const object
  // with [], which is not allowed for a missing key, and get() would throw on the wrong kind.
  for (const char* key : {"id", "cat_id", "ref_id", "exam_year", "date_added", "date_updated"}) {
    if (!q.contains(key) || !q[key].is_number_integer()) return std::string(key) + " is not an integer";
  }
  for (const char* key : {"exam_body", "question", "option_a", "option_b", "option_c", "option_d", "option_e",
                          "correct_answer", "photo", "explanation", "type", "editor_images"}) {
    if (!q.contains(key) || !q[key].is_string()) return std::string(key) + " is not a text";
  }
  // Must be present, but its kind is left open.
  if (!q.contains("is_hidden")) return "is_hidden is missing";
  if (!q.contains("content") || !(q["content"].is_null() || q["content"].is_string())) return "content";
  if (!q.contains("novel_id") || !(q["novel_id"].is_null() || q["novel_id"].is_number_integer())) return "novel_id";
  if (!q.contains("answer_image") || !(q["answer_image"].is_null() || q["answer_image"].is_string())) {
    return "answer_image";
  }
  const bool knownSubject =
      std::ranges::any_of(subjects(), [&](const SubjectModel& s) { return s.id() == q["cat_id"].get<qint64>(); });
  if (!knownSubject) return "cat_id is not a subject of the subject table";
  if (!kBodies.contains(q["exam_body"].get<std::string>())) return "unknown exam_body";
  if (q["exam_year"] < 2000 || q["exam_year"] > 2024) return "exam_year outside 2000-2024";
  // Equal dates are fine and stand for a question that was not changed since it was added.
  if (q["date_updated"] < q["date_added"]) return "changed before it was added";
  // A "ref_id" of 0 means no passage; any other must be among the bank's passages.
  if (q["ref_id"] != 0 && !passageIds.contains(q["ref_id"].get<std::int64_t>())) return "ref_id names no passage";
  if (q["question"].get<std::string>().empty() || q["explanation"].get<std::string>().empty()) return "empty text";
  const std::string type = q["type"];
  // A theory question ends here, because the rules below about options and the answer letter hold
  // for objective ones.
  if (type == "theory") return {};
  if (type != "obj") return "type is neither obj nor theory";
  const std::string answer = q["correct_answer"];
  // This must come before the next check, which uses the letter as an index into five entries.
  if (answer.size() != 1 || answer[0] < 'a' || answer[0] > 'e') return "correct_answer is not a lower-case letter";
  // Option e may be empty as long as it is not the answer; a and b must both be filled, as checked
  // next.
  if (q[kOptionKeys[answer[0] - 'a']].get<std::string>().empty()) return "correct_answer names an empty option";
  if (q["option_a"] == "" || q["option_b"] == "") return "fewer than two options";
  return {};
}

// Checks the passages on the way. A wrong kind is reported and the loop goes on, but a missing key
// makes at() throw.
std::set<std::int64_t> passageIdsOf(const DemoQuestionBank& bank) {
  std::set<std::int64_t> out;
  for (const Json& passage : bank.passages) {
    EXPECT_TRUE(passage.at("content").is_string() && passage.at("update_date").is_number_integer()) << passage.dump();
    out.insert(passage.at("id").get<std::int64_t>());
  }
  return out;
}

void expectWellFormed(const DemoQuestionBank& bank) {
  const std::set<std::int64_t> passages = passageIdsOf(bank);
  // Starting from 0 makes the first id positive, and the strict comparison below rules out
  // duplicates as well as a wrong order.
  std::int64_t previous = 0;
  for (const Json& question : bank.questions) {
    const std::string problem = problemWith(question, passages);
    EXPECT_EQ(problem, "") << question.dump();
    // One bad question is enough: a fault in the generator would otherwise print thousands of
    // whole questions.
    if (!problem.empty()) return;
    EXPECT_GT(question["id"].get<std::int64_t>(), previous) << "ids ascend";
    previous = question["id"].get<std::int64_t>();
  }
}

// The third argument is the seed. Tests that compute their expectation from a generated bank can
// be repeated because the same seed gives the same bank.
TEST(SynthesisedQuestionBank, IsTheSameForTheSameSeedAndDiffersForAnother) {
  const DemoQuestionBank once = synthesiseQuestionBank(300, 20, 7);
  const DemoQuestionBank again = synthesiseQuestionBank(300, 20, 7);
  const DemoQuestionBank other = synthesiseQuestionBank(300, 20, 8);
  EXPECT_EQ(once.questions, again.questions);
  EXPECT_EQ(once.passages, again.passages);
  EXPECT_NE(once.questions, other.questions);
}

TEST(SynthesisedQuestionBank, HasRealisticLengthsAndMix) {
  const DemoQuestionBank bank = synthesiseQuestionBank(3000, 100);
  ASSERT_EQ(bank.questions.size(), 3000u);
  ASSERT_EQ(bank.passages.size(), 100u);
  expectWellFormed(bank);
  std::set<int> subjectIds, years;
  std::set<std::string> bodies;
  int theory = 0, withPassage = 0, withPhoto = 0, withTex = 0;
  for (const Json& q : bank.questions) {
    // Lengths are in bytes, so a character outside ASCII counts more than once.
    const std::size_t question = q["question"].get<std::string>().size();
    const std::size_t explanation = q["explanation"].get<std::string>().size();
    EXPECT_TRUE(question >= 150 && question <= 400) << question;
    EXPECT_TRUE(explanation >= 200 && explanation <= 600) << explanation;
    for (const char* key : kOptionKeys) {
      const std::size_t option = q[key].get<std::string>().size();
      // A length of 0 is an option left empty, which is allowed; a filled one must have 5 to 60
      // bytes.
      EXPECT_TRUE(option == 0 || (option >= 5 && option <= 60)) << option;
    }
    subjectIds.insert(q["cat_id"].get<int>());
    years.insert(q["exam_year"].get<int>());
    bodies.insert(q["exam_body"].get<std::string>());
    // A comparison adds 1 when true and 0 when false, here and in the three lines below.
    theory += q["type"] == "theory";
    withPassage += q["ref_id"] != 0;
    withPhoto += q["photo"] != "";
    withTex += q["question"].get<std::string>().find("\\(") != std::string::npos;
  }
  EXPECT_EQ(subjectIds, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 11}));
  EXPECT_EQ(bodies, kBodies);
  // expectWellFormed() has already kept the years within 2000 to 2024, so 25 different ones means
  // that none is missing.
  EXPECT_EQ(years.size(), 25u);
  // Three in a hundred of 3000 is 90; the wide limits leave room for the draw to change.
  EXPECT_TRUE(theory > 30 && theory < 180) << theory;  // about 3 %
  EXPECT_GT(withPassage, 100);
  EXPECT_GT(withPhoto, 50);
  EXPECT_GT(withTex, 300);
}

// --- The demo bank the local service serves ---

DemoQuestionBank demoBank() {
  // A relative __FILE__ is relative to the build folder, where the compiler ran.
  const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  const QDir here = QFileInfo(build, QStringLiteral(__FILE__)).absoluteDir();
  // The same bank the local service offers, read from the source tree, so an edit of the data is
  // tested without a copy step.
  return loadDemoQuestionBank(
      here.filePath(QStringLiteral("../../../tools/fake_service/data/question_bank")).toStdString());
}

TEST(DemoQuestionBank, IsWellFormedWithOver400ObjectiveQuestionsAndTheoryForWaecAndNeco) {
  const DemoQuestionBank bank = demoBank();
  expectWellFormed(bank);
  int objective = 0;
  // Counts the questions by subject, exam body and type. A combination that never occurs is
  // created with 0 when it is looked up, and so fails the check for at least 1.
  std::map<std::tuple<int, std::string, std::string>, int> perSubjectBodyType;
  for (const Json& q : bank.questions) {
    objective += q["type"] == "obj";
    ++perSubjectBodyType[{q["cat_id"].get<int>(), q["exam_body"].get<std::string>(), q["type"].get<std::string>()}];
  }
  EXPECT_GE(objective, 400);
  for (int subject : {1, 2, 3, 4, 5, 7, 8, 11}) {
    for (const char* body : {"waec", "neco"}) {
      for (const char* type : {"obj", "theory"}) {
        // The extra brackets keep the commas within the braces from splitting the macro's
        // argument.
        EXPECT_GE((perSubjectBodyType[{subject, body, type}]), 1) << subject << " " << body << " " << type;
      }
    }
  }
}

struct StarterRow {
  // The subject's "cat_id"; it also gives the test its name.
  int catId;
  // The least number of objective JAMB questions that the starter years must hold for the subject.
  int minimum;
  // How many of those must belong to a passage; 0 asks for none.
  int withPassages;
};
void PrintTo(const StarterRow& row, std::ostream* out) { *out << "subject " << row.catId; }

class DemoQuestionBankStarter : public ::testing::TestWithParam<StarterRow> {};

// The starter download asks for the years 2000-2002 only; they alone must hold a JAMB practice exam.
TEST_P(DemoQuestionBankStarter, HoldsAJambExamPerSubject) {
  FakeService service;
  const QuestionBankRoutes routes(service, demoBank());
  const FakeReply reply =
      routes.reply(get(kNew, {{"offset", "0"}, {"start_year", "2000"}, {"end_year", "2002"}, {"limit", "2000"}}));
  const Json body = Json::parse(reply.body);
  int count = 0, withPassage = 0;
  for (const Json& q : body.at("data")) {
    // The filter must hold for the whole reply, so this comes before the other subjects are
    // skipped.
    ASSERT_TRUE(q["exam_year"] >= 2000 && q["exam_year"] <= 2002);
    // The reply mixes all subjects, exam bodies and types; what is left after this line is what a
    // JAMB practice exam can draw on.
    if (q["cat_id"] != GetParam().catId || q["exam_body"] != "jamb" || q["type"] != "obj") continue;
    ++count;
    withPassage += q["ref_id"] != 0;
  }
  EXPECT_GE(count, GetParam().minimum);
  EXPECT_GE(withPassage, GetParam().withPassages);
}

// Subject 2 needs 20 questions, 10 of them with a passage; the other seven need 10 and no passage.
INSTANTIATE_TEST_SUITE_P(Subjects, DemoQuestionBankStarter,
                         ::testing::Values(StarterRow{2, 20, 10}, StarterRow{1, 10, 0}, StarterRow{3, 10, 0},
                                           StarterRow{4, 10, 0}, StarterRow{5, 10, 0}, StarterRow{7, 10, 0},
                                           StarterRow{8, 10, 0}, StarterRow{11, 10, 0}),
                         [](const auto& info) { return "subject" + std::to_string(info.param.catId); });

TEST(DemoQuestionBank, TopicsNameQuestionsOfTheirSubjectAndSubjectsMatchTheSubjectTable) {
  const DemoQuestionBank bank = demoBank();
  std::map<std::int64_t, std::int64_t> subjectOf;
  for (const Json& q : bank.questions) subjectOf[q["id"].get<std::int64_t>()] = q["cat_id"].get<std::int64_t>();
  std::set<std::int64_t> topicIds;
  // All ids are gathered before the topics are checked, since a child may stand before its parent
  // in the list.
  for (const Json& topic : bank.topics) topicIds.insert(topic.at("id").get<std::int64_t>());
  ASSERT_FALSE(bank.topics.empty());
  int withoutNote = 0;
  for (const Json& topic : bank.topics) {
    // A topic has a note exactly when it says so; the lesson notes show a few without one.
    const bool noted = topic.at("has_content") == true;
    // Works both ways: a note without the flag fails just like the flag without a note.
    EXPECT_EQ(topic.at("content").is_string(), noted) << topic.dump();
    if (noted) {
      EXPECT_FALSE(topic.at("content").get<std::string>().empty()) << topic.dump();
    }
    withoutNote += !noted;
    const auto parent = topic.at("parent_id").get<std::int64_t>();
    // A "parent_id" of 0 marks a topic at the top; any other must name a topic of this bank.
    EXPECT_TRUE(parent == 0 || topicIds.contains(parent)) << topic.dump();
    for (const Json& id : topic.at("questions")) {
      // A question missing from the bank is looked up as subject 0, so it fails too, provided the
      // topic's own subject is not 0.
      EXPECT_EQ(subjectOf[id.get<std::int64_t>()], topic.at("subject_id").get<std::int64_t>()) << topic.dump();
    }
  }
  EXPECT_GT(withoutNote, 0);
  // Fewer than one topic in ten may lack a note: with 4 such topics the bank needs at least 41.
  // The line above asks for at least one.
  EXPECT_LT(withoutNote * 10, static_cast<int>(bank.topics.size()));
  ASSERT_EQ(bank.subjects.size(), 8u);
  for (const Json& subject : bank.subjects) {
    const auto row = std::ranges::find_if(subjects(), [&](const SubjectModel& s) { return s.id() == subject["id"]; });
    // Comparing with a second call's end() relies on subjects() handing out the same container
    // both times.
    ASSERT_NE(row, subjects().end()) << subject.dump();
    EXPECT_EQ(row->title().toStdString(), subject.at("title").get<std::string>());
    // The metadata is JSON kept inside a text, so it is parsed a second time; its numbers are
    // texts as well.
    const Json meta = Json::parse(subject.at("waec_metadata").get<std::string>());
    EXPECT_TRUE(meta.at("objNo").is_string() && meta.at("practiceTheoryNo").is_string());
  }
}

}  // namespace question_bank_routes_test
