// The exam draws on a seeded bank: how many questions of which kind each subject gets, in which
// order, from which years and exam bodies.

#include "exam_selection_fixture.h"

namespace bank {
namespace exam_selection_draw_test {

// Fills a question bank with seed(), runs the store's draws to their end with awaitTask, and
// checks what each subject received. Whole-exam draws return questions grouped by subject, while
// the pool functions they are built from return bare ids and are tested directly further down. A
// bank must be seeded before the draw, and its row counts are chosen so that the expected sizes
// follow by arithmetic. As the picks are random, the checks look at counts, groups, order of kinds
// and sets of ids, and some repeat the draw over several rounds.
GetJambQuestionsParams jamb(ExamMode mode, QList<qint64> others, QList<int> years = {},
                            Simulator simulator = Simulator::jamb) {
  GetJambQuestionsParams params;
  // English goes in first, so callers list just the other subjects; naming English there too would
  // request it twice.
  params.subjects.append(subject(english));
  for (qint64 id : others) params.subjects.append(subject(id));
  params.totalQuestions = mode.totalQuestions;
  params.englishQuestions = mode.englishQuestions;
  params.examBody = QStringLiteral("jamb");
  params.isComprehension = true;
  params.isNovel = true;
  params.simulator = simulator;
  params.examYears = std::move(years);
  return params;
}

// Sizes follow the order of entries(), so a comparison also fixes which subject has which share.
QList<int> sizes(const QuestionsBySubject& drawn) {
  QList<int> out;
  for (const auto& [id, questions] : drawn.entries()) out.append(static_cast<int>(questions.size()));
  return out;
}

struct JambCase {
  const char* name;
  ExamMode mode;
  QList<int> expected;  // English, Maths, Chemistry, Physics
};
void PrintTo(const JambCase& c, std::ostream* os) { *os << c.name; }

class JambDrawTest : public SelectionTest, public ::testing::WithParamInterface<JambCase> {};

TEST_P(JambDrawTest, EachSubjectGetsItsShareInOrderWithoutRepeats) {
  seed(usualBank());
  const auto drawn = awaitTask(store().getRandomQuestion(jamb(GetParam().mode, {maths, chemistry, physics})));

  // The result keeps the order in which the subjects were requested, which lets the sizes below be
  // compared by position.
  EXPECT_EQ(drawn.keys(), (QList<qint64>{english, maths, chemistry, physics}));
  EXPECT_EQ(sizes(drawn), GetParam().expected);
  for (const auto& [id, questions] : drawn.entries()) {
    EXPECT_EQ(idsOf(questions).size(), questions.size()) << "subject " << id;
    for (const QuestionEntity& question : questions) {
      EXPECT_EQ(question.catId, id);
      EXPECT_EQ(question.id, question.questionId);
      EXPECT_EQ(question.examBody, QStringLiteral("jamb"));
      EXPECT_EQ(question.type, QStringLiteral("obj"));
      // novelId is optional: a question without a novel compares unequal to oldNovel and passes,
      // so this rejects questions of the old novel alone.
      EXPECT_NE(question.novelId, std::optional<qint64>(oldNovel)) << "only the current novel is asked";
    }
  }
}

// English has its own share and the other three subjects get equal ones: 20 + 3 × 10 makes 50 for
// practice, 60 + 3 × 40 makes 180 for full.
INSTANTIATE_TEST_SUITE_P(Modes, JambDrawTest,
                         ::testing::Values(JambCase{"practice", ExamMode::jambPractice(), {20, 10, 10, 10}},
                                           JambCase{"full", ExamMode::jambFull(), {60, 40, 40, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, EnglishShowsPassagesGroupedThenNovelThenPlainQuestionsWithTheirTexts) {
  seed(usualBank());
  const auto drawn = awaitTask(store().getRandomQuestion(jamb(ExamMode::jambFull(), {maths})));
  const QList<QuestionEntity>& english = *drawn.find(bank::english);

  // Kind of each question in order: 0 passage, 1 novel, 2 plain; never decreasing.
  int kind = 0;
  QList<qint64> passagesSeen;
  for (const QuestionEntity& question : english) {
    // The passage test comes first, and a refId of 0 means no passage. An order such as 0, 0, 1,
    // 2, 2 passes, while a novel question after a plain one gives 1 after 2 and fails.
    const int next = question.refId != 0 ? 0 : question.novelId ? 1 : 2;
    EXPECT_GE(next, kind);
    kind = next;
    if (question.refId != 0) {
      EXPECT_EQ(question.content, QStringLiteral("Passage %1").arg(question.refId));
      // A refId that differs from the last one starts a new group, and a group already seen must
      // not start again: 1, 1, 2, 2 passes, but 1, 2, 1 fails at the third question.
      if (passagesSeen.isEmpty() || passagesSeen.last() != question.refId) {
        EXPECT_FALSE(passagesSeen.contains(question.refId)) << "a passage's questions stay together";
        passagesSeen.append(question.refId);
      }
    } else {
      EXPECT_EQ(question.content, QString());
    }
    // The title is filled in from the novel for novel questions and stays empty for passage and
    // plain ones.
    EXPECT_EQ(question.novelTitle, question.novelId ? QStringLiteral("Novel 1") : QString());
  }
  // At most one of the two picked passages can be the one that is not English, so at least one
  // English passage reaches the draw.
  EXPECT_FALSE(passagesSeen.isEmpty()) << "two passages are picked and three of the four are English";
  EXPECT_EQ(countIf(english, [](const QuestionEntity& q) { return q.novelId.has_value(); }), 5);
}

TEST_F(SelectionTest, EnglishWithoutItsOptionsTakesOnlyPlainQuestions) {
  seed(usualBank());
  GetJambQuestionsParams params = jamb(ExamMode::jambPractice(), {});
  params.isComprehension = false;
  params.isNovel = false;
  const auto drawn = awaitTask(store().getRandomQuestion(params));
  const QList<QuestionEntity>& english = *drawn.find(bank::english);
  // Switching both options off does not shrink the paper: plain questions fill the whole English
  // share of 20.
  EXPECT_EQ(english.size(), 20);
  EXPECT_EQ(countIf(english, [](const QuestionEntity& q) { return q.refId != 0 || q.novelId; }), 0);
}

TEST_F(SelectionTest, ShortSubjectIsToppedUpFromTheYearBeforeTheYearPickedLast) {
  seed(usualBank());
  // The order of the years matters, because the last one picked sets where the top-up looks. Here
  // that is 2012, so the missing questions come from 2011: 6 from the chosen years plus 4 make the
  // share of 10.
  const auto drawn = awaitTask(store().getRandomQuestion(jamb(ExamMode::jambPractice(), {biology}, {2015, 2012})));
  const QList<QuestionEntity>& biology = *drawn.find(bank::biology);

  ASSERT_EQ(biology.size(), 10);
  EXPECT_EQ(idsOf(biology).size(), 10) << "the top-up never repeats a question";
  EXPECT_EQ(countIf(biology, [](const QuestionEntity& q) { return q.examYear == 2012 || q.examYear == 2015; }), 6);
  EXPECT_EQ(countIf(biology, [](const QuestionEntity& q) { return q.examYear == 2011; }), 4);
}

TEST_F(SelectionTest, ChallengeUsesNoYearsSoAShortSubjectStaysShort) {
  // A seed row gives subject and number of questions, then optionally exam body, years, type and
  // passage id. Left out, the body is "jamb" and the type objective.
  seed({{english, 30}, {maths, 50}});
  const auto drawn =
      awaitTask(store().getRandomQuestion(jamb(ExamMode::jambFull(), {maths}, {}, Simulator::challenge)));
  // Full mode asks for 60 English questions and the bank has 30. Without years there is nothing to
  // top up from, so 30 remain, while Maths is cut from 50 to its 40.
  EXPECT_EQ(drawn.find(english)->size(), 30);
  EXPECT_EQ(drawn.find(maths)->size(), 40);
}

TEST_F(SelectionTest, SubjectWithoutQuestionsGetsThePlaceholderAndTheOthersStillDraw) {
  seed(usualBank());
  const auto drawn = awaitTask(store().getRandomQuestion(jamb(ExamMode::jambPractice(), {commerce, maths})));
  const QList<QuestionEntity>& commerce = *drawn.find(bank::commerce);
  // An empty subject keeps its key in the result with one placeholder of question id 0, so callers
  // must test isPlaceholder() before treating the entry as a real question.
  ASSERT_EQ(commerce.size(), 1);
  EXPECT_TRUE(commerce.front().isPlaceholder());
  EXPECT_EQ(commerce.front().questionId, 0);
  EXPECT_EQ(drawn.find(maths)->size(), 10);
}

TEST_F(SelectionTest, LiteraturePoolsNeverPickAQuestionTwice) {
  // The passage is the only one, so the comprehension pool always takes 5 of its 6 questions;
  // the novel-or-plain pool must then find the other 5 among the ones left.
  seed({{literature, 4}, {literature, 6, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 104}});
  // The bank holds exactly 10 questions, 4 plain and 6 on the passage. After the passage pool
  // takes 5, the other pool has 4 + 1 left, so any repeat would leave fewer than 10 distinct ids.
  // Several rounds are run because a single random draw could avoid a repeat by luck.
  for (int round = 0; round < 5; ++round) {
    const auto drawn = awaitTask(store().getRandomQuestion(jamb(ExamMode::jambPractice(), {literature})));
    const QList<QuestionEntity>& literature = *drawn.find(bank::literature);
    EXPECT_EQ(literature.size(), 10);
    EXPECT_EQ(idsOf(literature).size(), 10);
  }
}

struct CustomCase {
  const char* name;
  QString source;
  qint64 subject;
  int expected;  // every objective question of the bodies the source selects
};
void PrintTo(const CustomCase& c, std::ostream* os) { *os << c.name; }

class CustomDrawTest : public SelectionTest, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(CustomDrawTest, SourceSelectsTheExamBodies) {
  seed(usualBank());
  GetJambQuestionsParams params;
  Subject chosen = subject(GetParam().subject);
  // The custom test takes its number from the subject, not from the totals in params. 500 is more
  // than any pool here holds, so the draw returns the entire pool and its size reveals which exam
  // bodies were let in.
  chosen.setQuestionCount(500);
  params.subjects = {chosen};
  params.examBody = GetParam().source;
  params.simulator = Simulator::custom;
  const auto drawn = awaitTask(store().getRandomQuestion(params));
  const QList<QuestionEntity>& questions = *drawn.find(GetParam().subject);
  // For Maths, 115 is 60 + 25 + 25 + 5, leaving out the 3 of nabteb. Either "waec" or "neco" gives
  // 25 + 25, as each selects both bodies. English without a source is not filtered at all, so
  // nabteb counts too: 80 + 50 + 4 = 134.
  EXPECT_EQ(questions.size(), GetParam().expected);
  EXPECT_EQ(countIf(questions, [](const QuestionEntity& q) { return q.isTheory(); }), 0);
}

// Maths: jamb 60, waec 25, neco 25, post_utme 5, nabteb 3. English plain: jamb 80, waec 50,
// nabteb 4 (its passage and novel questions are not in the plain pool).
INSTANTIATE_TEST_SUITE_P(Sources, CustomDrawTest,
                         ::testing::Values(CustomCase{"all_other_subject", QString(), maths, 115},
                                           CustomCase{"jamb", QStringLiteral("jamb"), maths, 60},
                                           CustomCase{"waec", QStringLiteral("waec"), maths, 50},
                                           CustomCase{"neco", QStringLiteral("neco"), maths, 50},
                                           CustomCase{"post_utme_is_all_four", QStringLiteral("post_utme"), maths, 115},
                                           CustomCase{"all_english_has_no_filter", QString(), english, 134},
                                           CustomCase{"jamb_english", QStringLiteral("jamb"), english, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// Maths has plenty of questions in this bank; the missing count alone leads to the placeholder.
TEST_F(SelectionTest, CustomSubjectWithoutACountGetsThePlaceholder) {
  seed(usualBank());
  GetJambQuestionsParams params;
  params.subjects = {subject(maths)};
  params.simulator = Simulator::custom;
  const auto drawn = awaitTask(store().getRandomQuestion(params));
  ASSERT_EQ(drawn.find(maths)->size(), 1);
  EXPECT_TRUE(drawn.find(maths)->front().isPlaceholder());
}

// The two metadata strings are given side by side so a case can show which one its simulator
// reads; objective and theory are the counts expected for Maths.
struct WaecCase {
  const char* name;
  Simulator simulator;
  QString mode;
  std::optional<QString> waecMeta;
  std::optional<QString> necoMeta;
  int objective;
  int theory;
};
void PrintTo(const WaecCase& c, std::ostream* os) { *os << c.name; }

class WaecNecoDrawTest : public SelectionTest, public ::testing::WithParamInterface<WaecCase> {};

TEST_P(WaecNecoDrawTest, CountsComeFromTheSubjectsMetadata) {
  seed(usualBank());
  const WaecCase& c = GetParam();
  ExamMode mode = ExamMode::waecNecoUnset();
  // Only the letter is filled in, "f" for full or "p" for practice. It selects which pair of
  // metadata counts applies, and the question counts inside the mode are left unset.
  mode.mode = c.mode;
  const auto drawn = awaitTask(store().getRandomWaecNecoQuestion(
      mode, {subject(maths, c.waecMeta, c.necoMeta), subject(commerce)}, c.simulator));

  ASSERT_EQ(drawn.keys(), (QList<qint64>{maths, commerce}));
  const QList<QuestionEntity>& questions = *drawn.find(maths);
  EXPECT_EQ(countIf(questions, [](const QuestionEntity& q) { return !q.isTheory(); }), c.objective);
  EXPECT_EQ(countIf(questions, [](const QuestionEntity& q) { return q.isTheory(); }), c.theory);
  for (const QuestionEntity& question : questions) {
    // Either body is accepted for both simulators, since WAEC and NECO papers may draw on each
    // other's questions.
    EXPECT_TRUE(question.examBody == QStringLiteral("waec") || question.examBody == QStringLiteral("neco"));
  }
  ASSERT_EQ(drawn.find(commerce)->size(), 1);
  EXPECT_TRUE(drawn.find(commerce)->front().isPlaceholder());
}

// The eight numbers in these two strings are all different, so a count read from the wrong exam or
// the wrong mode cannot pass by coincidence.
const QString kMeta = QStringLiteral(R"({"objNo":"12","theoryNo":"3","practiceObjNo":"6","practiceTheoryNo":"2"})");
const QString kOtherMeta =
    QStringLiteral(R"({"objNo":"30","theoryNo":"4","practiceObjNo":"7","practiceTheoryNo":"1"})");

// Defaults apply to each value separately. In the last case objNo is -4 and becomes 40, while the
// valid theoryNo of 2 is kept. Metadata that cannot be read gives the same 40 and 5 as having
// none.
INSTANTIATE_TEST_SUITE_P(
    Metadata, WaecNecoDrawTest,
    ::testing::Values(WaecCase{"waec_full", Simulator::waec, "f", kMeta, kOtherMeta, 12, 3},
                      WaecCase{"waec_practice", Simulator::waec, "p", kMeta, kOtherMeta, 6, 2},
                      WaecCase{"neco_reads_neco_metadata", Simulator::neco, "f", kMeta, kOtherMeta, 30, 4},
                      WaecCase{"no_metadata_full", Simulator::waec, "f", std::nullopt, std::nullopt, 40, 5},
                      WaecCase{"no_metadata_practice", Simulator::waec, "p", std::nullopt, std::nullopt, 20, 15},
                      WaecCase{"malformed_metadata", Simulator::waec, "f", QStringLiteral("[1, 2"), std::nullopt, 40,
                               5},
                      WaecCase{"negative_count_is_default", Simulator::waec, "f",
                               QStringLiteral(R"({"objNo":"-4","theoryNo":"2"})"), std::nullopt, 40, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, WaecEnglishTakesOnePassageThenPlainThenTheoryInThatOrder) {
  // Only English passages, so the one passage drawn always has English questions.
  seed({{english, 50, QStringLiteral("waec")},
        {english, 20, QStringLiteral("waec"), {2012}, QStringLiteral("theory")},
        {english, 6, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 101},
        {english, 6, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 102}});
  ExamMode mode = ExamMode::waecNecoUnset();
  mode.mode = QStringLiteral("f");
  const auto drawn = awaitTask(store().getRandomWaecNecoQuestion(mode, {subject(english)}, Simulator::waec));
  const QList<QuestionEntity>& english = *drawn.find(bank::english);

  // The subject has no metadata, so the full defaults of 40 objective and 5 theory questions
  // apply. The passage supplies 5 of the 40, which leaves 35 plain ones at positions 5 to 39 and
  // theory at 40 to 44.
  ASSERT_EQ(english.size(), 45);
  // A JAMB passage in a WAEC paper: the comprehension pool ignores the exam body.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(english[i].refId, english[0].refId);
  // The loop above would also pass if all five questions had refId 0, so this makes sure they
  // really belong to a passage.
  EXPECT_NE(english[0].refId, 0);
  for (int i = 5; i < 40; ++i) EXPECT_EQ(english[i].examBody, QStringLiteral("waec"));
  for (int i = 40; i < 45; ++i) EXPECT_TRUE(english[i].isTheory());
}

TEST_F(SelectionTest, PassagesBeyondTheObjectiveCountAskTheRemainingPoolForNothing) {
  // 2 objective questions asked, 5 found on the passage: a negative count must not reach LIMIT,
  // where the database would read it as "no limit".
  const QString meta = QStringLiteral(R"({"objNo":"2","theoryNo":"1"})");
  seed({{english, 30, QStringLiteral("waec")},
        {english, 5, QStringLiteral("waec"), {2012}, QStringLiteral("theory")},
        {english, 6, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 101}});
  ExamMode mode = ExamMode::waecNecoUnset();
  mode.mode = QStringLiteral("f");
  const auto drawn = awaitTask(store().getRandomWaecNecoQuestion(mode, {subject(english, meta)}, Simulator::waec));
  const QList<QuestionEntity>& english = *drawn.find(bank::english);
  // A passage's five questions are not cut down to the objective count of 2. The remainder is then
  // 2 - 5 = -3, which has to count as zero; as an SQL limit it would bring in all 30 plain
  // questions.
  EXPECT_EQ(countIf(english, [](const QuestionEntity& q) { return q.refId != 0; }), 5);
  EXPECT_EQ(countIf(english, [](const QuestionEntity& q) { return q.refId == 0 && !q.isTheory(); }), 0);
  // Theory has its own count, so the surplus of objective questions does not reduce it.
  EXPECT_EQ(countIf(english, [](const QuestionEntity& q) { return q.isTheory(); }), 1);
}

struct PoolCountCase {
  const char* name;
  int count;
  int expected;
};
void PrintTo(const PoolCountCase& c, std::ostream* os) { *os << c.name; }

class PoolCountTest : public SelectionTest, public ::testing::WithParamInterface<PoolCountCase> {};

// The same count goes to three pool functions, so each of them has to guard against zero and
// negative values itself. Both subjects have 20 questions, which makes 20 the result when 30 are
// asked for.
TEST_P(PoolCountTest, CountsBelowOneDrawNothing) {
  seed({{maths, 20}, {literature, 20}});
  const int count = GetParam().count;
  const QList<int> years;
  const QString body = QStringLiteral("jamb");
  EXPECT_EQ(awaitTask(store().fetchRemainingQuestions(maths, count, years, Simulator::jamb, body)).size(),
            GetParam().expected);
  EXPECT_EQ(awaitTask(store().fetchLiteratureNovelQuestions(literature, years, count)).size(), GetParam().expected);
  EXPECT_EQ(awaitTask(store().getQuestionsId(years, {}, count, body, Simulator::jamb, maths)).size(),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, PoolCountTest,
                         ::testing::Values(PoolCountCase{"negative", -3, 0}, PoolCountCase{"zero", 0, 0},
                                           PoolCountCase{"seven", 7, 7}, PoolCountCase{"more_than_the_pool", 30, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice among a pool's ids is random: repeated draws differ, and in time every question of
// the pool comes out, never one twice in a draw.
TEST_F(SelectionTest, RepeatedDrawsVaryAndReachEveryQuestionOfThePool) {
  // Ids follow seeding order, so the jamb questions are 1 to 12 and the waec ones 13 to 16. With 3
  // left out, each draw picks 6 from a pool of 11.
  seed({{maths, 12}, {maths, 4, QStringLiteral("waec")}});
  const QList<int> years;
  const QString body = QStringLiteral("jamb");
  QSet<qint64> seen;
  // Draws are stored as lists, so the same six ids in another order count as a different draw.
  QSet<QList<qint64>> draws;
  // One draw misses a given question with chance 5/11. Missing it 40 times in a row has a chance
  // of about 2 in 10^14, so checking that the entire pool was seen does not make the test
  // unstable.
  for (int round = 0; round < 40; ++round) {
    const QList<qint64> ids = awaitTask(store().getQuestionsId(years, {3}, 6, body, Simulator::jamb, maths));
    ASSERT_EQ(ids.size(), 6);
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), 6);
    EXPECT_FALSE(ids.contains(3)) << "a picked question is left out";
    seen.unite(QSet<qint64>(ids.begin(), ids.end()));
    draws.insert(ids);
  }
  QSet<qint64> pool;
  for (qint64 id = 1; id <= 12; ++id)
    if (id != 3) pool.insert(id);
  // Equality works both ways: nothing in the pool was missed, and no waec question or excluded id
  // slipped in.
  EXPECT_EQ(seen, pool);
  EXPECT_GT(draws.size(), 1);
}

struct PassageCase {
  const char* name;
  qint64 lastPassage;  // the other two passages are 1 and 2
};
void PrintTo(const PassageCase& c, std::ostream* os) { *os << c.name; }

class PassagePickTest : public SelectionTest, public ::testing::WithParamInterface<PassageCase> {};

// Passages are picked from the whole table, each as likely as any other, however far apart
// their ids lie; each passage's questions come out together.
TEST_P(PassagePickTest, EveryPassageIsPickedWhateverItsId) {
  // Each passage gets three consecutive ids: 1 to 3, 4 to 6 and 7 to 9. The passage can therefore
  // be worked out from a question id alone.
  seed({{english, 3, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 1},
        {english, 3, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), 2},
        {english, 3, QStringLiteral("jamb"), {2013}, QStringLiteral("obj"), GetParam().lastPassage}});
  QSet<qint64> passages;  // 0, 1 and 2 for the first, second and last passage (ids from 1, three each)
  for (int round = 0; round < 40; ++round) {
    const QList<qint64> ids = awaitTask(store().fetchComprehensionQuestions(english, Simulator::jamb, {}));
    ASSERT_EQ(ids.size(), 6) << "two passages of three questions";
    // Integer division turns an id into its passage: 1 to 3 give 0, 4 to 6 give 1, and 7 to 9 give
    // 2. Positions 0 and 3 start the two groups of three.
    const qint64 first = (ids[0] - 1) / 3;
    const qint64 second = (ids[3] - 1) / 3;
    EXPECT_NE(first, second);
    for (int i = 0; i < 3; ++i) {
      // A question of the other passage within either group would map to another number, so this
      // proves the groups are not mixed.
      EXPECT_EQ((ids[i] - 1) / 3, first);
      EXPECT_EQ((ids[3 + i] - 1) / 3, second);
    }
    passages << first << second;
  }
  // A round leaves out one of the three passages, so over 40 rounds an even pick misses a given
  // one with chance (1/3)^40.
  EXPECT_EQ(passages, (QSet<qint64>{0, 1, 2}));
}

// In the second case the passage ids are 1, 2 and 5000000. A pick by random position in the id
// range would nearly always land in the gap and hardly reach one of the others; picking among
// existing rows is unaffected by it.
INSTANTIATE_TEST_SUITE_P(Ids, PassagePickTest,
                         ::testing::Values(PassageCase{"neighbouring", 3}, PassageCase{"far_apart", 5000000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, PoolsLeaveOutTheQuestionsAlreadyPicked) {
  seed({{literature, 8}});
  const QList<qint64> picked{1, 2, 3, 4, 5};
  const QList<int> years;
  const auto literature = awaitTask(store().fetchLiteratureNovelQuestions(bank::literature, years, 8, picked));
  // Eight are asked for but five of the eight are excluded, so just 6, 7 and 8 can come back. Sets
  // are compared because the order is random.
  EXPECT_EQ(QSet<qint64>(literature.begin(), literature.end()), (QSet<qint64>{6, 7, 8}));
  const QString body = QStringLiteral("jamb");
  const QString obj = QStringLiteral("obj");
  const auto remaining =
      awaitTask(store().fetchRemainingQuestions(bank::literature, 8, years, Simulator::jamb, body, obj, picked));
  EXPECT_EQ(QSet<qint64>(remaining.begin(), remaining.end()), (QSet<qint64>{6, 7, 8}));
}

// The bank has 4 objective and 3 theory questions, so the size tells which type was drawn. Asked
// for theory, the custom simulator still returns the 4 objective ones, while WAEC honours the
// request and returns 3.
TEST_F(SelectionTest, ForJambLikeSimulatorsTheRemainingPoolIsObjectiveWhateverTypeIsAsked) {
  seed({{maths, 4, QStringLiteral("waec")}, {maths, 3, QStringLiteral("waec"), {2012}, QStringLiteral("theory")}});
  const QList<int> years;
  const QString body = QStringLiteral("waec");
  const QString theory = QStringLiteral("theory");
  EXPECT_EQ(awaitTask(store().fetchRemainingQuestions(maths, 10, years, Simulator::custom, body, theory)).size(), 4);
  EXPECT_EQ(awaitTask(store().fetchRemainingQuestions(maths, 10, years, Simulator::waec, body, theory)).size(), 3);
}

TEST_F(SelectionTest, ExamYearsAreTheBanksDistinctYearsNewestFirst) {
  EXPECT_TRUE(awaitTask(store().getExamYears()).isEmpty());
  // Six questions over three years must repeat some year, and the years are given in neither
  // rising nor falling order. The result therefore depends on removing duplicates and sorting, not
  // on insertion order.
  seed({{maths, 6, QStringLiteral("jamb"), {2019, 2015, 2023}}});
  EXPECT_EQ(awaitTask(store().getExamYears()), (QList<int>{2023, 2019, 2015}));
}

TEST_F(SelectionTest, EveryOpenGivesTheBankItsDrawIndexesAndLeavesTheVersionAt18) {
  seed({{maths, 3}});
  // EXPLAIN QUERY PLAN makes SQLite describe how it would run the query instead of running it. The
  // plan can span several rows, so their detail texts are joined before searching.
  const auto plan = awaitTask(shared()->customSelect(
      QStringLiteral("EXPLAIN QUERY PLAN SELECT question_id FROM questions WHERE cat_id = ? AND type = 'obj' "
                     "AND ref_id = 0 ORDER BY RANDOM() LIMIT 5"),
      {maths}));
  QString detail;
  for (const SqlRow& row : plan) detail += row.find(u"detail")->toText() + QLatin1Char('\n');
  // A covering index holds all the columns the query needs, so SQLite answers from it without
  // reading the questions table. Adding a column to the draw's query that the index lacks would
  // break this.
  EXPECT_TRUE(detail.contains(QStringLiteral("COVERING INDEX questions_draw_index"))) << detail.toStdString();
  // The novel pool, as the draw asks it, reads the novels' own small index.
  const auto novelPlan = awaitTask(shared()->customSelect(
      QStringLiteral("EXPLAIN QUERY PLAN SELECT question_id FROM questions WHERE novel_id IS NOT NULL AND type = "
                     "'obj' AND cat_id = ? AND novel_id IN (SELECT id FROM novels WHERE is_current = 1)"),
      {maths}));
  // The variable is reused, so the first plan's text must go before the second is collected and
  // searched.
  detail.clear();
  for (const SqlRow& row : novelPlan) detail += row.find(u"detail")->toText() + QLatin1Char('\n');
  EXPECT_TRUE(detail.contains(QStringLiteral("COVERING INDEX questions_novel_draw_index"))) << detail.toStdString();
  EXPECT_EQ(
      awaitTask(shared()->customSelect(QStringLiteral("PRAGMA user_version"))).front().values().front().toInteger(),
      18);
}

}  // namespace exam_selection_draw_test
}  // namespace bank
