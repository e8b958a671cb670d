// Submitting: scoring, the aligned log lists, the rows written in one transaction, and a
// submission that runs once.

#include <gtest/gtest.h>

#include "exam_state_fixture.h"

namespace exam_state_scoring_test {

// Checks how an exam becomes a summary and how that summary becomes stored rows. The scoring tests
// build an ExamCubitInitial by hand and pass it to the static scoreExam, with no holder or
// database, and a fixed submission time keeps the result repeatable. The submit tests go through
// the fixture's cubit instead: they start an exam, register answers and seconds, await submit and
// read the log tables back. There the exam state decides whether a submit writes anything, and a
// failed one must leave the exam ready for another try.
const QDateTime kSubmitted = QDateTime::fromSecsSinceEpoch(1700003000);

// One scoring case: the exam's subjects and the answers given.
struct ScoreCase {
  // Also becomes part of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  QList<std::pair<qint64, QList<QuestionEntity>>> subjects;
  QList<std::pair<qint64, QString>> answers;
  // Null skips the comparison, which spares the case of a hundred questions from spelling out its
  // list.
  const char* answerText;
  int correct;
  int attempted;
  // Unanswered objective questions count as wrong: with 1 of 3 correct and 2 attempted this is 2.
  // Correct, wrong and theories thus add up to total.
  int wrong;
  int theories;
  int total;
  int score;
  // A mark out of 400 taken from the counts, not from the rounded score: 1 of 3 gives 133, while
  // four times the score of 33 would give 132.
  int jambScore;
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

// Returns the questions and appends the answers for ids 1 to 29 to the caller's list. The count
// matters: in double arithmetic 29 / 100 * 100 falls just below 29 and would be cut to 28.
QList<QuestionEntity> hundredWith29Correct(QList<std::pair<qint64, QString>>& answers) {
  QList<QuestionEntity> list = examQuestions(2, 1, 100);
  for (int i = 0; i < 29; ++i) answers.append({i + 1, QStringLiteral("A")});
  return list;
}

std::vector<ScoreCase> scoreCases() {
  std::vector<ScoreCase> cases;
  // Question 1 matches although the letter case differs, question 2 has no answer and shows as a
  // dash, and question 3 is answered wrongly but still counts as attempted.
  cases.push_back({"OneOfThreeWithOneUnanswered",
                   {{2, {examQuestion(1, 2, "b"), examQuestion(2, 2, "b"), examQuestion(3, 2, "a")}}},
                   {{1, "B"}, {3, "C"}},
                   "b,-,c",
                   1,
                   2,
                   2,
                   0,
                   3,
                   33,
                   133});
  // Theory questions show as dots and are never correct or wrong, yet they stay in the total, so 3
  // correct of 5 scores 60 and not 100.
  cases.push_back({"WaecObjectivePlusTheory",
                   {{4,
                     {examQuestion(1, 4, "a"), examQuestion(2, 4, "b"), examQuestion(3, 4, "c"),
                      examQuestion(4, 4, "", "theory"), examQuestion(5, 4, "", "theory")}}},
                   {{1, "A"}, {2, "B"}, {3, "C"}},
                   "a,b,c,.,.",
                   3,
                   3,
                   0,
                   2,
                   5,
                   60,
                   240});
  ScoreCase hundred{"TwentyNineOfHundred", {}, {}, nullptr, 29, 29, 71, 0, 100, 29, 116};
  hundred.subjects = {{2, hundredWith29Correct(hundred.answers)}};
  cases.push_back(hundred);
  // The placeholder leaves a total of 0, which must give a score of 0 instead of a division by
  // zero.
  cases.push_back({"NoRealQuestion", {{2, {QuestionEntity::placeholder()}}}, {}, "", 0, 0, 0, 0, 0, 0, 0});
  return cases;
}

class ScoringTest : public ::testing::TestWithParam<ScoreCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, ScoringTest, ::testing::ValuesIn(scoreCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ScoringTest, ScoresInWholeNumbersOverEveryQuestion) {
  const ScoreCase& c = GetParam();
  ExamCubitInitial exam;
  for (const auto& [id, questions] : c.subjects) exam.questions.insert(id, questions);
  for (const auto& [id, answer] : c.answers) exam.attemptedQuestions.append({id, answer, 0});
  const ExamSummary summary = ExamCubitCubit::scoreExam(exam, std::nullopt, kSubmitted);
  if (c.answerText) {
    EXPECT_EQ(summary.answers, QString::fromLatin1(c.answerText));
  }
  EXPECT_EQ(summary.correctNum, c.correct);
  EXPECT_EQ(summary.atteptedNum, c.attempted);
  EXPECT_EQ(summary.wrongNum, c.wrong);
  EXPECT_EQ(summary.totalTheories, c.theories);
  EXPECT_EQ(summary.totalNum, c.total);
  EXPECT_EQ(summary.score, c.score);
  EXPECT_EQ(summary.jambScore, c.jambScore);
}

TEST(ExamSummaryTest, ListsLineUpItemByItemAcrossSubjects) {
  // A placeholder subject between two real ones adds no item but keeps its subject id.
  ExamCubitInitial exam;
  exam.questions.insert(2, {examQuestion(11, 2, "b"), examQuestion(12, 2, "a")});
  exam.questions.insert(6, {QuestionEntity::placeholder()});
  exam.questions.insert(9, {examQuestion(31, 9, "c"), examQuestion(32, 9, "", "theory")});
  // The entries are deliberately out of question order, since the lists must follow the questions
  // and find each entry by id. Question 12 has seconds but no answer, so it gives a dash and 4;
  // question 32 has no entry and gives a dot and 0.
  exam.attemptedQuestions = {{31, QStringLiteral("C"), 9}, {12, QString(), 4}, {11, QStringLiteral("B"), 0}};
  exam.duration = 1500;
  exam.mode = ExamMode::jambFull();
  exam.currentSimulator = Simulator::challenge;
  const ExamSummary summary = ExamCubitCubit::scoreExam(exam, 4, kSubmitted);
  EXPECT_EQ(summary.questions, QStringLiteral("11,12,31,32"));
  EXPECT_EQ(summary.answers, QStringLiteral("b,-,c,."));
  EXPECT_EQ(summary.questionTimeSpent, QStringLiteral("0,4,9,0"));
  EXPECT_EQ(summary.subjects, QStringLiteral("2,6,9"));
  ASSERT_EQ(summary.subjectsStat.size(), 3);
  EXPECT_EQ(summary.subjectsStat[0], (SubjectStat{2, QStringLiteral("11,12"), 2, 1, 1, 0, 0}));
  EXPECT_EQ(summary.subjectsStat[1], (SubjectStat{6, QString(), 0, 0, 0, 0, 0}));
  EXPECT_EQ(summary.subjectsStat[2], (SubjectStat{9, QStringLiteral("31,32"), 2, 1, 1, 0, 1}));
  EXPECT_EQ(summary.mode, QStringLiteral("f"));
  EXPECT_EQ(summary.simulator, QStringLiteral("challenge"));
  EXPECT_EQ(summary.duration, 1500);
  EXPECT_EQ(summary.timeSpent, 1500);
  EXPECT_EQ(summary.systemUserId, 4);
  EXPECT_EQ(summary.examDate, kSubmitted);
}

using SubmitTest = ExamStateTest;

TEST_F(SubmitTest, WritesTheExamRowAndItsSubjectRowsThenFinishes) {
  const qint64 user = addUser(QStringLiteral("ada"), true);
  cubit().startExam(examStart({{2, {examQuestion(1, 2, "b"), examQuestion(2, 2, "a")}}, {5, examQuestions(5, 10, 1)}}));
  cubit().registerAnswer(1, QStringLiteral("B"));
  cubit().updateTimeSpent(2, 6);
  awaitTask(cubit().submit());
  EXPECT_EQ(exam().examState, ExamState::finished);
  const std::vector<ExamLogData> logs = logRows();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].questions, QStringLiteral("1,2,10"));
  EXPECT_EQ(logs[0].answers, QStringLiteral("b,-,-"));
  EXPECT_EQ(logs[0].questionTimeSpent, QStringLiteral("0,6,0"));
  EXPECT_EQ(logs[0].score, 33);
  EXPECT_EQ(logs[0].jambScore, 133);
  EXPECT_EQ(logs[0].systemUserId, user);
  EXPECT_EQ(logs[0].isSubmittedOnline, false);
  EXPECT_EQ(logs[0].startTime.toSecsSinceEpoch(), 1700000000);
  const std::vector<ExamSubjectLogData> subjects = subjectRows();
  ASSERT_EQ(subjects.size(), 2u);
  // The subject rows hang on the exam row through its id, so both kinds must come from the same
  // submission.
  for (const ExamSubjectLogData& row : subjects) EXPECT_EQ(row.examId, logs[0].id);
  EXPECT_EQ(subjects[1].questions, QStringLiteral("10"));
}

TEST_F(SubmitTest, SubmitsOnceWhateverCallsItAgain) {
  // The countdown and the student both submit while the first write runs, then once more after.
  cubit().startExam(examStart({{2, examQuestions(2, 1, 2)}}));
  // The task runs up to its first suspension as soon as submit is called, so the second call meets
  // a write still under way. Both are awaited before the third call, which meets a finished exam.
  QCoro::Task<> first = cubit().submit();
  EXPECT_TRUE(cubit().isSubmitting());
  QCoro::Task<> second = cubit().submit();
  awaitTask(std::move(first));
  awaitTask(std::move(second));
  awaitTask(cubit().submit());
  EXPECT_EQ(count("exam_log"), 1);
  EXPECT_EQ(exam().examState, ExamState::finished);
}

TEST_F(SubmitTest, NothingIsLoggedWithoutAStartedExam) {
  cubit().startExam(examStart({{2, examQuestions(2, 1, 2)}}));
  cubit().quit();
  awaitTask(cubit().submit());
  EXPECT_EQ(count("exam_log"), 0);
}

TEST_F(SubmitTest, AFailedWriteKeepsTheAnswersAndLeavesNoHalfLog) {
  cubit().startExam(examStart({{2, examQuestions(2, 1, 2)}}));
  cubit().registerAnswer(1, QStringLiteral("A"));
  // The subject rows cannot be written: the exam row must not stay behind alone.
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("DROP TABLE exam_subject_log")));
  awaitTask(cubit().submit());
  const auto* failure = std::get_if<ExamSubmitFailure>(&cubit().state());
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->message, QStringLiteral("Unknown Error"));
  EXPECT_EQ(failure->exam.examState, ExamState::started);
  EXPECT_EQ(failure->exam.getAttemptedByid(1).answer, QStringLiteral("A"));
  EXPECT_EQ(count("exam_log"), 0);
  // The flag must be down again after a failure, or the retry below would be taken for a repeated
  // call and write nothing.
  EXPECT_FALSE(cubit().isSubmitting());

  // The student carries on from the error and submits again once the store works.
  cubit().registerAnswer(2, QStringLiteral("A"));
  EXPECT_TRUE(std::holds_alternative<ExamCubitInitial>(cubit().state()));
  awaitTask(sharedDatabase()->customStatement(sharedDatabase()->examSubjectLog().createStatement()));
  awaitTask(cubit().submit());
  EXPECT_EQ(exam().examState, ExamState::finished);
  ASSERT_EQ(logRows().size(), 1u);
  // Two correct answers show that the one given before the failure was kept along with the one
  // given after it.
  EXPECT_EQ(logRows()[0].correctNum, 2);
}

}  // namespace exam_state_scoring_test
