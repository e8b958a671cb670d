// The past-question query over a seeded bank, through the real holder, use case, repository and
// local source on a SQLite file; the video filter list against the fake service.
#include <gtest/gtest.h>

#include <QTest>

#include "past_question_fixture.h"
#include "support/closed_port.h"
#include "support/test_paths.h"

namespace past_question_query_test {

// Mathematics (1): questions 1 to 30, bodies by id (0: NECO, 1: WAEC, 2: JAMB by id mod 3), years
// 2015 (1-10), 2023 (11-20), 2019 (21-30), 30 a theory question, 5 reads "What is ABC?".
// English (2): 31 to 35; 31 and 32 share passage 1, 33 points at a passage that is not stored,
// 34 belongs to novel 7. Topics: 1 holds 2, 4, 6; 2 holds nothing; 3 is stored twice; 4's list is
// not a list.
struct SeededBank : PastQuestionFixture {
  // The filters are told apart by uneven groups: ids 1 to 30 cycle through three exam bodies and
  // fall into three blocks of ten years, so a test can work out its expected ids by hand. Texts
  // and fields not set here keep the fixture's defaults.
  SeededBank() {
    static const QString bodies[] = {QStringLiteral("neco"), QStringLiteral("waec"), QStringLiteral("jamb")};
    for (qint64 id = 1; id <= 30; ++id) {
      SeedQuestion q{.id = id,
                     .subject = 1,
                     .examBody = bodies[id % 3],
                     .year = id <= 10   ? 2015
                             : id <= 20 ? 2023
                                        : 2019};
      // Replaces the default text, so a search for "Question" misses this row and a search for
      // "ABC" finds it alone.
      if (id == 5) q.text = QStringLiteral("What is ABC?");
      if (id == 30) q.type = QStringLiteral("theory");
      insert(q);
    }
    for (qint64 id = 31; id <= 35; ++id) {
      insert({.id = id,
              .subject = 2,
              .year = 2020,
              .refId = id <= 32   ? 1
                       : id == 33 ? 99
                                  : 0,
              .novelId = id == 34 ? 7 : 0});
    }
    insertPassage(1, QStringLiteral("Read the passage."));
    insertNovel(7, QStringLiteral("The Lekki Headmaster"));
    insertTopic(1, 1, QStringLiteral("Algebra"), QStringLiteral("[2,4,6]"));
    insertTopic(2, 1, QStringLiteral("Sets"), QStringLiteral("[]"));
    insertTopic(3, 1, QStringLiteral("First"), QStringLiteral("[1]"));
    // A second row under the id of the one above, so the order of these two inserts decides which
    // list a query for topic 3 uses.
    insertTopic(3, 1, QStringLiteral("Second"), QStringLiteral("[2,3]"));
    insertTopic(4, 2, QStringLiteral("Broken"), QStringLiteral("oops"));
  }
};

// Both ends are included when the step lands on them: range(1, 28, 3) gives the ten ids 1, 4, and
// so on to 28. A `from` above `to` gives an empty list.
QList<qint64> range(qint64 from, qint64 to, qint64 step = 1) {
  QList<qint64> ids;
  for (qint64 id = from; id <= to; id += step) ids.append(id);
  return ids;
}

struct QueryCase {
  const char* name;
  PastQuestionParams params;
  PastQuestionStatus status;
  // The rows that match over all pages, not the size of the page: with no filter it is 35 while
  // the page holds 20.
  qint64 count;
  // The ids of the requested page in the order they must come; the comparison is sensitive to
  // order.
  QList<qint64> ids;
};

PastQuestionParams subject(qint64 id) { return {.subject = id}; }

class PastQuestionQuery : public testing::TestWithParam<QueryCase> {};

// Each case runs on a bank of its own, so no filter kept in the holder's state leaks into the
// next. An empty answer must still publish a page with its count, hence the check on questionData
// before it is read.
TEST_P(PastQuestionQuery, AnswersThePageAndCountOfTheFilters) {
  SeededBank bank;
  const QueryCase& c = GetParam();
  PastQuestionParams params = c.params;
  // Set to 1 even for the cases with an offset of 20 or 40, so the rows returned depend on the
  // offset and not on the page number.
  params.page = 1;
  EXPECT_EQ(bank.request(params), c.status);
  const PastQuestionsInitial* state = bank.pastState();
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(state->questionData);
  EXPECT_EQ(state->questionData->count, c.count);
  EXPECT_EQ(idsOf(state->questionData->questions), c.ids);
}

// Ten NECO ids (3 to 30) and then ten WAEC ids, 20 in all, which exactly fill one page. Sorting by
// id alone would mix the two groups and fail.
const QList<qint64> kNecoThenWaec = range(3, 30, 3) + QList<qint64>{1, 4, 7, 10, 13, 16, 19, 22, 25, 28};

// The status follows the rows of the page, not the count: offset 40 gives noData although 35 rows
// match. A topic that is empty or not stored gives no rows instead of switching the filter off.
// "Question 1_" needs one character after the 1, so it finds 10 to 19 but not "Question 1". Topic
// 3 gives id 1 from its first row, not 2 and 3 from its second.
INSTANTIATE_TEST_SUITE_P(
    SeededBank, PastQuestionQuery,
    testing::Values(
        QueryCase{"EveryFilterOff", {}, PastQuestionStatus::hasData, 35, range(1, 20)},
        QueryCase{"SecondPage", {.offset = 20}, PastQuestionStatus::hasData, 35, range(21, 35)},
        QueryCase{"NecoPutsNecoBeforeWaec",
                  {.subject = 1, .type = QStringLiteral("neco")},
                  PastQuestionStatus::hasData,
                  20,
                  kNecoThenWaec},
        QueryCase{"WaecOnly",
                  {.subject = 1, .type = QStringLiteral("waec")},
                  PastQuestionStatus::hasData,
                  10,
                  range(1, 28, 3)},
        QueryCase{"QuestionType",
                  {.subject = 1, .questionType = QStringLiteral("theory")},
                  PastQuestionStatus::hasData,
                  1,
                  {30}},
        QueryCase{"Year", {.subject = 1, .examYear = 2023}, PastQuestionStatus::hasData, 10, range(11, 20)},
        QueryCase{"TopicList", {.subject = 1, .topic = 1}, PastQuestionStatus::hasData, 3, {2, 4, 6}},
        QueryCase{"TopicWithAnEmptyList", {.subject = 1, .topic = 2}, PastQuestionStatus::noData, 0, {}},
        QueryCase{"TopicNotStored", {.topic = 42}, PastQuestionStatus::noData, 0, {}},
        QueryCase{"TopicStoredTwiceUsesTheFirst", {.topic = 3}, PastQuestionStatus::hasData, 1, {1}},
        QueryCase{"PercentMatchesAll", {.search = QStringLiteral("%")}, PastQuestionStatus::hasData, 35, range(1, 20)},
        QueryCase{"UnderscoreIsAWildcard",
                  {.search = QStringLiteral("Question 1_")},
                  PastQuestionStatus::hasData,
                  10,
                  range(10, 19)},
        QueryCase{"SearchIgnoresCase", {.search = QStringLiteral("abc")}, PastQuestionStatus::hasData, 1, {5}},
        QueryCase{"QuoteInSearchIsText", {.search = QStringLiteral("' OR 1=1 --")}, PastQuestionStatus::noData, 0, {}},
        QueryCase{"Novel", {.novelId = 7}, PastQuestionStatus::hasData, 1, {34}},
        QueryCase{"OffsetPastTheCount", {.offset = 40}, PastQuestionStatus::noData, 35, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PastQuestionQueryRows, CarryTheirPassageAndNovelOrEmptyTexts) {
  SeededBank bank;
  ASSERT_EQ(bank.request(subject(2)), PastQuestionStatus::hasData);
  // This refers into the state the holder keeps, so the rows are read before another request can
  // replace it. Index 0 is question 31, which makes index 2 question 33 and index 3 question 34.
  const QList<QuestionEntity>& questions = bank.pastState()->questionData->questions;
  ASSERT_EQ(idsOf(questions), range(31, 35));
  EXPECT_EQ(questions[0].content, QStringLiteral("Read the passage."));
  EXPECT_EQ(questions[2].content, QString());  // its passage row is missing
  EXPECT_EQ(questions[3].novelTitle, QStringLiteral("The Lekki Headmaster"));
  EXPECT_EQ(questions[4].novelTitle, QString());
  EXPECT_EQ(questions[4].content, QString());
}

TEST(PastQuestionQueryRows, AnEmptyPageReplacesTheLoadedOne) {
  SeededBank bank;
  ASSERT_EQ(bank.request({.subject = 1, .page = 1}), PastQuestionStatus::hasData);
  // Subject 1 has 30 questions, so offset 40 lies past them all. The holder must still take over
  // the empty list and page 3 instead of leaving the twenty loaded rows in place.
  ASSERT_EQ(bank.request({.subject = 1, .offset = 40, .page = 3}), PastQuestionStatus::noData);
  EXPECT_TRUE(bank.pastState()->questionData->questions.isEmpty());
  EXPECT_EQ(bank.pastState()->page, 3);
}

// Topic 4's list is the text "oops", which cannot be read as a list of ids. That must count as an
// error, unlike the empty list of topic 2, which is a valid answer without rows.
TEST(PastQuestionQueryRows, AFailingReadAnswersHasErrorAndPublishesNothing) {
  SeededBank bank;
  int published = 0;
  // Connected before the request, so a state published at any point during the failing read would
  // be counted.
  QObject::connect(bank.cubit.get(), &StateNotifier::changed, [&] { ++published; });
  EXPECT_EQ(bank.request({.subject = 2, .topic = 4, .page = 1}), PastQuestionStatus::hasError);
  EXPECT_EQ(published, 0);
  EXPECT_FALSE(bank.pastState()->questionData);
}

TEST(PastQuestionFilterOptions, OfferTheSubjectsTopicsInOrderAndItsYearsNewestFirst) {
  SeededBank bank;
  awaitTask(bank.cubit->getFilterOptions(1));
  // A reference into the current state; it is not used after the next getFilterOptions call, and
  // the later check fetches the state afresh.
  const std::optional<FilterOptions>& options = bank.pastState()->filterOptions;
  ASSERT_TRUE(options);
  EXPECT_EQ(options->years, (QList<int>{2023, 2019, 2015}));
  // Both rows of topic 3 are offered, though a query by that id uses the first one. Topic 4 is
  // absent because it belongs to subject 2.
  EXPECT_EQ(options->topics, (QList<FilterTopic>{{1, QStringLiteral("Algebra")},
                                                 {2, QStringLiteral("Sets")},
                                                 {3, QStringLiteral("First")},
                                                 {3, QStringLiteral("Second")}}));
  // Subject 9 has no rows. The optional equals an empty FilterOptions only when it holds a value,
  // so this also proves that the earlier options were replaced and not just cleared.
  awaitTask(bank.cubit->getFilterOptions(9));
  EXPECT_EQ(bank.pastState()->filterOptions, (FilterOptions{}));
  // The exam set-up's years of the whole bank come from the same store.
  const Result<QList<int>> years = awaitTask(bank.pastRepository->getExamYear());
  ASSERT_TRUE(years);
  // 2020 comes from the English questions, which the list for subject 1 leaves out.
  EXPECT_EQ(*years, (QList<int>{2023, 2020, 2019, 2015}));
}

TEST(PastQuestionsState, CopyWithKeepsAnAbsentFieldAndStoresZero) {
  const PastQuestionsInitial start{.subject = 1, .type = QStringLiteral("waec"), .examYear = 2019, .topic = 3};
  const PastQuestionsInitial kept = start.copyWith({.page = 2});
  EXPECT_EQ(kept.examYear, 2019);
  EXPECT_EQ(kept.type, QStringLiteral("waec"));
  EXPECT_EQ(kept.topic, 3);
  EXPECT_EQ(kept.page, 2);
  // Zero is a value of its own and must overwrite 2019; treating it as absent would make a chosen
  // year impossible to switch off.
  EXPECT_EQ(start.copyWith({.examYear = 0}).examYear, 0);

  // The same rule through real requests: leaving the year out keeps 2023 in the state, and an
  // explicit 0 clears it.
  SeededBank bank;
  ASSERT_EQ(bank.request({.subject = 1, .examYear = 2023, .page = 1}), PastQuestionStatus::hasData);
  ASSERT_EQ(bank.request({.subject = 1, .page = 1}), PastQuestionStatus::hasData);
  EXPECT_EQ(bank.pastState()->examYear, 2023);  // no year in the request keeps the last one
  ASSERT_EQ(bank.request({.subject = 1, .examYear = 0, .page = 1}), PastQuestionStatus::hasData);
  EXPECT_EQ(bank.pastState()->examYear, 0);
}

TEST(PastQuestionsState, ARequestWhileTheVideoStateIsHeldStartsFromTheDefaults) {
  SeededBank bank;
  // The video filter is fetched from the service, so the fake one needs its data before
  // getVideoFilter is called.
  bank.service.serveDataFolder(std::string(sourceFolder()) + "/tools/fake_service/data");
  awaitTask(bank.cubit->getFilterOptions(1));
  awaitTask(bank.cubit->getVideoFilter());
  // Makes sure the past-question state, with the options loaded above, has really been replaced
  // before the request is made.
  ASSERT_TRUE(std::holds_alternative<VideoPastQuestionsInitial>(bank.cubit->state()));
  ASSERT_EQ(bank.request({.subject = 1, .type = QStringLiteral("waec"), .page = 1}), PastQuestionStatus::hasData);
  const PastQuestionsInitial* state = bank.pastState();
  ASSERT_NE(state, nullptr);
  // The options loaded before the video state do not come back; subject and type are set because
  // the request itself carries them.
  EXPECT_FALSE(state->filterOptions);
  EXPECT_EQ(state->subject, 1);
  EXPECT_EQ(state->type, QStringLiteral("waec"));
  EXPECT_EQ(state->questionData->count, 10);
}

TEST(PastQuestionsConcurrency, OverlappingRequestsFinishInTheOrderMade) {
  SeededBank bank;
  std::vector<qint64> counts;
  // Records the count of each published page, which gives the order in which the two answers
  // arrive.
  QObject::connect(bank.cubit.get(), &StateNotifier::changed,
                   [&] { counts.push_back(bank.pastState()->questionData->count); });
  // A broad search first, then a narrow one: the narrow one's page is what stays.
  auto first = bank.cubit->getPastQuestions({.search = QStringLiteral("Question"), .page = 1});
  auto second = bank.cubit->getPastQuestions({.search = QStringLiteral("ABC"), .page = 1});
  // The later request is awaited first on purpose: the recorded order must come from the order of
  // the calls, not from the order of waiting.
  EXPECT_EQ(awaitTask(std::move(second)), PastQuestionStatus::hasData);
  EXPECT_EQ(awaitTask(std::move(first)), PastQuestionStatus::hasData);
  // 34 is the 35 questions less number 5, whose text lacks the word "Question".
  EXPECT_EQ(counts, (std::vector<qint64>{34, 1}));
  EXPECT_EQ(idsOf(bank.pastState()->questionData->questions), (QList<qint64>{5}));
}

// ---- The video filter lists of the service ----

Result<VideoFilter> filters(PastQuestionFixture& f) { return awaitTask(f.pastRepository->getVideoFilter()); }

// Keeps the order of the list, which the reply-order checks depend on.
QStringList keys(const QList<FilterDropDown>& options) {
  QStringList found;
  for (const FilterDropDown& option : options) found << option.key;
  return found;
}

TEST(PastQuestionVideoFilter, KeepsTheReplyOrderAndShowsNumbersAsText) {
  PastQuestionFixture f;
  // Keys out of order, years as numbers.
  f.service.on("GET", "/api/classroom/video_filter",
               {.body = R"({"status": 1, "message": "ok", "data": {"exam_types": {"jamb": "JAMB", "waec": "WAEC", )"
                        R"("neco": "NECO"}, "exam_years": {"2023": 2023, "2021": 2021, "2022": 2022, "2019": 2019}, )"
                        R"("subjects": {"3": "Mathematics", "1": "English Language", "5": "Physics", "4": )"
                        R"("Chemistry"}}})"});
  // A QJsonObject hands out its keys sorted, which would turn these years into 2019, 2021, 2022,
  // 2023. The expected lists therefore fail if the order of the reply is lost on the way.
  const Result<VideoFilter> filter = filters(f);
  ASSERT_TRUE(filter) << filter.error().message.toStdString();
  EXPECT_EQ(keys(filter->examYears), (QStringList{"2023", "2021", "2022", "2019"}));
  EXPECT_EQ(filter->examYears.front().label, QStringLiteral("2023"));
  EXPECT_EQ(keys(filter->subjects), (QStringList{"3", "1", "5", "4"}));
  EXPECT_EQ(filter->subjects.front().label, QStringLiteral("Mathematics"));
  EXPECT_EQ(keys(filter->examTypes), (QStringList{"jamb", "waec", "neco"}));
  const std::vector<RecordedRequest> requests = f.service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests.front().path, "/api/classroom/video_filter");
}

TEST(PastQuestionVideoFilter, FailsWithTheServiceOrConnectionText) {
  struct Row {
    const char* name;
    FakeReply reply;
    const char* message;
  };
  const Row rows[] = {
      {"refused", {.body = R"({"status": 0, "message": "Filters are resting"})"}, "Filters are resting"},
      {"no data", {.body = R"({"status": 1, "data": null})"}, "An unexpected error occurred"},
  };
  // Each row gets a fresh fixture and so its own fake reply. A refusal shows the service's own
  // message, while a success without data falls back to the general text.
  for (const Row& row : rows) {
    PastQuestionFixture f;
    f.service.on("GET", "/api/classroom/video_filter", row.reply);
    const Result<VideoFilter> filter = filters(f);
    ASSERT_FALSE(filter) << row.name;
    EXPECT_EQ(filter.error().message, QString::fromUtf8(row.message)) << row.name;
  }
  PastQuestionFixture down;
  // Declared after the fixture, so it takes effect on top of the fixture's set-up and is destroyed
  // first.
  ServiceAddress::Override closed{QStringLiteral("http://127.0.0.1:%1").arg(closedPort())};
  const Result<VideoFilter> filter = filters(down);
  ASSERT_FALSE(filter);
  EXPECT_EQ(filter.error().message, QStringLiteral("No internet connection"));
}

}  // namespace past_question_query_test
