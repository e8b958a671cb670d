// Reading the exam log back: one log with its points, the history, clearing it, and the
// corrections of one exam.

#include <gtest/gtest.h>

#include "exam_state_fixture.h"

namespace exam_state_log_test {

// A count of challenge logs, the sum of their scores and the points due: the mean score plus a
// bonus set by the count. For 4 logs and a sum of 250 that is 62.5 + 20 = 82.5.
struct PointsCase {
  qint64 logs;
  qint64 scoreSum;
  double points;
};
void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.logs << " logs"; }

class KelvoraPointsTest : public ::testing::TestWithParam<PointsCase> {};

// The bonus table at both edges of every band, and no logs at all.
INSTANTIATE_TEST_SUITE_P(Bonus, KelvoraPointsTest,
                         ::testing::Values(PointsCase{0, 0, 0}, PointsCase{1, 50, 60}, PointsCase{3, 180, 70},
                                           PointsCase{4, 250, 82.5}, PointsCase{8, 0, 20}, PointsCase{9, 0, 32},
                                           PointsCase{15, 0, 32}, PointsCase{16, 0, 47}, PointsCase{25, 0, 47},
                                           PointsCase{26, 0, 59}, PointsCase{40, 0, 59}, PointsCase{41, 0, 69},
                                           PointsCase{55, 0, 69}, PointsCase{56, 0, 80}, PointsCase{90, 0, 80},
                                           PointsCase{91, 0, 100}, PointsCase{3, 100, 43.33}));

// The result is rounded to two decimals: 3 logs with a sum of 100 give 33.33 + 10 = 43.33, and an
// unrounded 43.3333 would fail the comparison. With 0 logs there is no mean to take and the points
// are 0.
TEST_P(KelvoraPointsTest, AddsTheBonusForTheNumberOfChallenges) {
  EXPECT_DOUBLE_EQ(LocalExamDatasourceImpl::kelvoraPoints(GetParam().logs, GetParam().scoreSum), GetParam().points);
}

using ExamLogTest = ExamStateTest;

// Points are the mean over the challenges of all users plus the bonus for three: (40 + 60 + 80) /
// 3 + 10 = 70. Counting just the logs without a user would give 70 + 10 = 80.
TEST_F(ExamLogTest, OneLogCarriesItsSubjectRowsAndThePointsOfEveryUsersChallenges) {
  const qint64 other = addUser(QStringLiteral("bola"));
  logDirect(seedSummary(QStringLiteral("challenge"), {{2, 2, 5}}, other));                            // score 40
  logDirect(seedSummary(QStringLiteral("challenge"), {{2, 3, 5}}));                                   // score 60
  const qint64 newest = logDirect(seedSummary(QStringLiteral("challenge"), {{2, 4, 5}, {3, 0, 0}}));  // score 80
  // Each published state is kept, so the test sees the empty one before the loaded one.
  std::vector<ExamLogLoaded> seen;
  QObject::connect(&cubit(), &StateNotifier::changed,
                   [&] { seen.push_back(std::get<ExamLogLoaded>(cubit().state())); });
  // Id 0 asks for the newest log, while a real id, as in the call with 1 below, picks that log.
  awaitTask(cubit().examLog(0));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].log.has_value());
  EXPECT_EQ(seen[0].status, Status::initial);
  ASSERT_TRUE(seen[1].log.has_value());
  EXPECT_EQ(seen[1].log->id, newest);
  EXPECT_EQ(seen[1].log->subjectLogs.size(), 2);
  EXPECT_DOUBLE_EQ(seen[1].log->kelvoraPoints, 70);
  EXPECT_FALSE(seen[1].log->user.has_value());

  awaitTask(cubit().examLog(1));
  EXPECT_EQ(std::get<ExamLogLoaded>(cubit().state()).log->id, 1);
}

// Newest first: logs 4 and 1 belong to one user, log 3 lost its user and log 2 never had one, so
// the last two kinds read alike.
TEST_F(ExamLogTest, HistoryReadsALogOfARemovedUserWithNoUser) {
  const qint64 four = addUser(QStringLiteral("four"));
  const qint64 nine = addUser(QStringLiteral("nine"));
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}, four));
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}));
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}, nine));
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}, four));
  removeUser(nine);

  awaitTask(cubit().examExamHistory());
  const auto& all = std::get<ExamHistoryLoaded>(cubit().state());
  EXPECT_EQ(all.status, Status::success);
  ASSERT_EQ(all.logs.size(), 4);
  QList<std::optional<qint64>> users;
  for (const ExamLogEntity& log : all.logs) users.append(log.user ? std::optional(log.user->id) : std::nullopt);
  EXPECT_EQ(users, (QList<std::optional<qint64>>{four, std::nullopt, std::nullopt, four}));
  EXPECT_EQ(all.logs.first().id, 4);
  EXPECT_EQ(all.logs.first().subjectLogs.size(), 1);

  awaitTask(cubit().examExamHistory(four));
  QList<qint64> ids;
  for (const ExamLogEntity& log : std::get<ExamHistoryLoaded>(cubit().state()).logs) ids.append(log.id);
  EXPECT_EQ(ids, (QList<qint64>{4, 1}));
}

// Rows an old version wrote without a duration or a time spent are left out; the rest shows.
TEST_F(ExamLogTest, HistoryLeavesOutALegacyRowWithoutDurationOrTimeSpent) {
  for (const char* column : {"duration", "time_spent"}) {
    SCOPED_TRACE(column);
    // The second pass must not see the first pass's logs. Ids may go on from there, so they are
    // taken from logDirect() and not written as 1 to 3.
    awaitTask(sharedDatabase()->customStatement(QStringLiteral("DELETE FROM exam_log")));
    const qint64 first = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}));
    const qint64 legacy = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}));
    const qint64 last = logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}));
    awaitTask(sharedDatabase()->customStatement(
        QStringLiteral("UPDATE exam_log SET %1 = NULL WHERE id = ?").arg(QLatin1String(column)), {SqlValue(legacy)}));
    awaitTask(cubit().examExamHistory());
    const auto& history = std::get<ExamHistoryLoaded>(cubit().state());
    EXPECT_EQ(history.status, Status::success);
    QList<qint64> ids;
    for (const ExamLogEntity& log : history.logs) ids.append(log.id);
    EXPECT_EQ(ids, (QList<qint64>{last, first}));
  }
}

TEST_F(ExamLogTest, ClearingShowsTheLoaderThenAnEmptyHistory) {
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}, {3, 1, 2}}));
  awaitTask(cubit().examExamHistory());
  // Connected after the first read, so the list holds what the clear alone publishes.
  std::vector<Status> statuses;
  QObject::connect(&cubit(), &StateNotifier::changed,
                   [&] { statuses.push_back(std::get<ExamHistoryLoaded>(cubit().state()).status); });
  awaitTask(cubit().clearExamHistory());
  EXPECT_EQ(statuses, (std::vector<Status>{Status::initial, Status::success}));
  EXPECT_TRUE(std::get<ExamHistoryLoaded>(cubit().state()).logs.isEmpty());
  EXPECT_EQ(count("exam_log"), 0);
  EXPECT_EQ(count("exam_subject_log"), 0);
}

TEST_F(ExamLogTest, AFailedClearKeepsTheHistoryWithAFailure) {
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 1, 2}}));
  awaitTask(cubit().examExamHistory());
  // The second delete fails: the first is rolled back with it.
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("DROP TABLE exam_subject_log")));
  awaitTask(cubit().clearExamHistory());
  const auto& history = std::get<ExamHistoryLoaded>(cubit().state());
  EXPECT_EQ(history.status, Status::failure);
  EXPECT_EQ(history.logs.size(), 1);
  // The list above comes from the holder's state; this count proves that the row in the database
  // came back as well.
  EXPECT_EQ(count("exam_log"), 1);
}

// Logs an exam of three subjects, then opens its correction, so tests start from a loaded state.
// Answers pass through the real scoring and log format before they are read back.
class CorrectionTest : public ExamStateTest {
 protected:
  void SetUp() override {
    // Subject 6 drew nothing; question 12 has left the bank since.
    std::vector<QuestionsCompanion> bank{questionRecord(11, 2), questionRecord(13, 2), questionRecord(31, 9),
                                         questionRecord(32, 9, QStringLiteral("theory"))};
    const QuestionsTable table = sharedDatabase()->questions();
    awaitTask(sharedDatabase()->batch([table, bank](Batch& batch) { batch.insertAll(table, bank); }));
    ExamCubitInitial exam;
    // Sat as 13, 12, 11, out of id order, so a list sorted by id would show.
    exam.questions.insert(2, {examQuestion(13, 2), examQuestion(12, 2), examQuestion(11, 2)});
    exam.questions.insert(6, {QuestionEntity::placeholder()});
    exam.questions.insert(9, {examQuestion(31, 9, "a"), examQuestion(32, 9, "", "theory")});
    // Question id, letter picked and seconds. Letters are capitals here and come back in lower
    // case; 12 and 32 were not attempted.
    exam.attemptedQuestions = {
        {13, QStringLiteral("B"), 3}, {11, QStringLiteral("A"), 5}, {31, QStringLiteral("D"), 8}};
    logId_ = logDirect(ExamCubitCubit::scoreExam(exam, std::nullopt, QDateTime::currentDateTime()));
    awaitTask(cubit().examExamCorrection(logId_));
  }
  const ExamCorrectionLoaded& correction() { return std::get<ExamCorrectionLoaded>(cubit().state()); }

  qint64 logId_ = 0;
};

// Question 12 is gone from the bank and drops out, subject 6 keeps its placeholder with id 0, and
// the rest stay in exam order: 13, 11, 0, 31, 32.
TEST_F(CorrectionTest, ListsEachSubjectInTheOrderSat) {
  ASSERT_EQ(correction().status, Status::success);
  EXPECT_EQ(correction().currSubjectId, 2);
  EXPECT_EQ(correction().correction->subjects, (QList<qint64>{2, 6, 9}));
  QList<qint64> ids;
  for (const QuestionEntity& question : correction().allQuestions()) ids.append(question.questionId);
  EXPECT_EQ(ids, (QList<qint64>{13, 11, 0, 31, 32}));
}

struct CorrectionLookup {
  qint64 subject;
  // Counts the questions still in the bank: in subject 2, index 1 is question 11, though it was
  // third in the exam. A lookup by exam position would give the answer of question 12.
  int index;
  qint64 questionId;
  // A dot, with time 0, stands for a question not attempted, as for 32.
  const char* answer;
  const char* time;
};
void PrintTo(const CorrectionLookup& c, std::ostream* os) { *os << c.subject << "/" << c.index; }

// The base is already a test fixture, so the parameter comes through the interface class;
// TestWithParam would bring in a second Test base.
class CorrectionLookupTest : public CorrectionTest, public ::testing::WithParamInterface<CorrectionLookup> {};

// Answers and seconds follow the question id, across the missing question and the placeholder.
INSTANTIATE_TEST_SUITE_P(ById, CorrectionLookupTest,
                         ::testing::Values(CorrectionLookup{2, 0, 13, "b", "3"}, CorrectionLookup{2, 1, 11, "a", "5"},
                                           CorrectionLookup{9, 0, 31, "d", "8"}, CorrectionLookup{9, 1, 32, ".", "0"}));

TEST_P(CorrectionLookupTest, FindsTheLoggedAnswerAndTime) {
  const CorrectionLookup& c = GetParam();
  cubit().examExamSetSubject(c.subject);
  cubit().examExamSetQuestion(c.index);
  EXPECT_EQ(correction().currentQuestion().questionId, c.questionId);
  EXPECT_EQ(correction().getAnswer(), QString::fromLatin1(c.answer));
  EXPECT_EQ(correction().getTimeSpent(), QString::fromLatin1(c.time));
}

// Subject 6 holds nothing but a placeholder, so the request is ignored and subject 2 stays open.
// Removing question 32 then leaves subject 9 with a single real question, which must open: a list
// of one is not by itself refused.
TEST_F(CorrectionTest, APlaceholderSubjectCannotBeOpenedButOneQuestionCan) {
  cubit().examExamSetSubject(6);
  EXPECT_EQ(correction().currSubjectId, 2);
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("DELETE FROM questions WHERE question_id = 32")));
  // Loaded again because the correction held so far was read before the delete.
  awaitTask(cubit().examExamCorrection(logId_));
  cubit().examExamSetSubject(9);
  EXPECT_EQ(correction().currSubjectId, 9);
  EXPECT_EQ(correction().currentQuestions().size(), 1);
}

TEST_F(CorrectionTest, AMissingLogPublishesAFailure) {
  // One log was written, so the next id has no row. The correction shown before must not stay
  // beside the failure.
  awaitTask(cubit().examExamCorrection(logId_ + 1));
  EXPECT_EQ(correction().status, Status::failure);
  EXPECT_FALSE(correction().correction.has_value());
}

}  // namespace exam_state_log_test
