// The running exam: start, answers, seconds, navigation across questions and subjects, quit and
// the exam years.

#include <gtest/gtest.h>

#include "exam_state_fixture.h"

namespace exam_state_session_test {

using ExamSessionTest = ExamStateTest;

// These values hold before any exam is started. A current subject of 2 beside an empty question
// map shows that curSubjectId alone does not prove that the subject has questions.
TEST_F(ExamSessionTest, AFreshHolderHoldsTheDefaultExam) {
  const ExamCubitInitial& state = exam();
  EXPECT_TRUE(state.questions.isEmpty());
  EXPECT_TRUE(state.attemptedQuestions.isEmpty());
  EXPECT_EQ(state.curSubjectId, 2);
  EXPECT_EQ(state.duration, 1800);
  EXPECT_EQ(state.examState, ExamState::noStarted);
  EXPECT_EQ(state.currentSimulator, Simulator::jamb);
  EXPECT_TRUE(state.examYears.isEmpty());
  EXPECT_TRUE(state.selectedYears.isEmpty());
}

// A start publishes one complete state, not a series of partial ones. The duration of 2100 differs
// from the default of 1800, so it must come from the start request. The chosen years go to
// selectedYears, while examYears stays empty until getExamYear fills it.
TEST_F(ExamSessionTest, StartingPublishesAStartedExamWithTheChosenYears) {
  int published = 0;
  QObject::connect(&cubit(), &StateNotifier::changed, [&] { ++published; });
  cubit().startExam(examStart({{2, examQuestions(2, 1, 3)}, {5, examQuestions(5, 10, 2)}}));
  const ExamCubitInitial& state = exam();
  EXPECT_EQ(published, 1);
  EXPECT_EQ(state.examState, ExamState::started);
  EXPECT_EQ(state.questions.keys(), (QList<qint64>{2, 5}));
  EXPECT_EQ(state.selectedYears, (QList<int>{2019, 2020}));
  EXPECT_TRUE(state.examYears.isEmpty());
  EXPECT_EQ(state.duration, 2100);
  EXPECT_EQ(state.currQuestionIndex, 0);
  EXPECT_EQ(state.currSubjectIndex, 0);
  EXPECT_EQ(state.question().questionId, 1);
}

// Which letters count: those of an option row the page shows, nothing on theory or placeholders.
struct AnswerCase {
  const char* name;
  QuestionEntity question;
  const char* letter;
  const char* stored;  // "" = ignored
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is added separately because ExamStateTest already brings in the gtest
// base class; TestWithParam would bring in a second one.
class RegisterAnswerTest : public ExamStateTest, public ::testing::WithParamInterface<AnswerCase> {};

// E counts only when the question has a fifth option, so this question differs from the plain one
// in that single field.
QuestionEntity withFifthOption() {
  QuestionEntity question = examQuestion(7, 2);
  question.optionE = QStringLiteral("five");
  return question;
}

INSTANTIATE_TEST_SUITE_P(
    Letters, RegisterAnswerTest,
    ::testing::Values(AnswerCase{"A", examQuestion(7, 2), "A", "A"}, AnswerCase{"lowerD", examQuestion(7, 2), "d", "D"},
                      AnswerCase{"EWithoutFifthOption", examQuestion(7, 2), "E", ""},
                      AnswerCase{"EWithFifthOption", withFifthOption(), "E", "E"},
                      AnswerCase{"NotALetter", examQuestion(7, 2), "F", ""},
                      AnswerCase{"Theory", examQuestion(7, 2, QString(), QStringLiteral("theory")), "A", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RegisterAnswerTest, KeepsOnlyLettersOfShownOptions) {
  cubit().startExam(examStart({{2, {GetParam().question, examQuestion(8, 2)}}}));
  cubit().registerAnswer(7, QString::fromLatin1(GetParam().letter));
  EXPECT_EQ(exam().getAttemptedByid(7).answer, QString::fromLatin1(GetParam().stored));
  // An empty expected text means that the letter was ignored, so the attempted count must stay 0
  // as well. Looking up a question without an entry gives an empty answer, not an error.
  EXPECT_EQ(exam().attempted(), *GetParam().stored ? 1 : 0);
}

TEST_F(ExamSessionTest, ALetterOnThePlaceholderIsIgnored) {
  cubit().startExam(examStart({{2, {QuestionEntity::placeholder()}}, {5, examQuestions(5, 10, 2)}}));
  // The id 0 does match the placeholder in the running exam, so the letter has to be refused
  // because of the kind of question, not because the id is unknown.
  cubit().registerAnswer(0, QStringLiteral("A"));
  EXPECT_TRUE(exam().attemptedQuestions.isEmpty());
}

// Seconds add up while answers replace each other: 5 and 3 give 8, and C takes the place of B
// without touching them. An entry with seconds alone is not an attempt, so the subject is complete
// only once both questions have a letter. Entries keep the order in which they were first touched.
TEST_F(ExamSessionTest, SecondsAndAnswersShareOneEntry) {
  cubit().startExam(examStart({{2, examQuestions(2, 7, 2)}}));
  cubit().updateTimeSpent(7, 5);
  EXPECT_EQ(exam().attemptedQuestions, (QList<AttemptedQuestion>{{7, QString(), 5}}));
  EXPECT_EQ(exam().attempted(), 0);
  EXPECT_FALSE(exam().isCompleted(2));
  cubit().updateTimeSpent(7, 3);
  cubit().registerAnswer(7, QStringLiteral("B"));
  cubit().registerAnswer(8, QStringLiteral("A"));
  cubit().registerAnswer(7, QStringLiteral("C"));
  EXPECT_EQ(exam().attemptedQuestions,
            (QList<AttemptedQuestion>{{7, QStringLiteral("C"), 8}, {8, QStringLiteral("A"), 0}}));
  EXPECT_TRUE(exam().isCompleted(2));
}

TEST_F(ExamSessionTest, TotalsCountRealQuestionsOnly) {
  // A subject of one real question counts; a placeholder subject does not.
  cubit().startExam(examStart({{2, examQuestions(2, 1, 40)},
                               {5, examQuestions(5, 100, 1)},
                               {6, {QuestionEntity::placeholder()}},
                               {7, examQuestions(7, 200, 10)}}));
  // 40 + 1 + 10 = 51. The placeholder's list also has length 1, so the length of a list cannot
  // tell it from a real subject.
  EXPECT_EQ(exam().totalQuestions(), 51);
}

// Where Next and Previous lead from a position (subject index, question index).
struct MoveCase {
  const char* name;
  bool next;
  int subjectIndex;
  int questionIndex;
  int expectedSubjectIndex;
  int expectedQuestionIndex;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ExamMoveTest : public ExamStateTest, public ::testing::WithParamInterface<MoveCase> {};

// The exam has three questions, then a placeholder, then two questions. Next from the third
// question (0, 2) leads to the placeholder at (1, 0) and from there to (2, 0); Previous from (1,
// 0) returns to the last question of the first subject, (0, 2), not to its first. At either end of
// the exam the position stays as it is.
INSTANTIATE_TEST_SUITE_P(Moves, ExamMoveTest,
                         ::testing::Values(MoveCase{"NextWithinSubject", true, 0, 0, 0, 1},
                                           MoveCase{"NextToNextSubject", true, 0, 2, 1, 0},
                                           MoveCase{"NextOverPlaceholderSubject", true, 1, 0, 2, 0},
                                           MoveCase{"NextOnLastOfExam", true, 2, 1, 2, 1},
                                           MoveCase{"PrevWithinSubject", false, 2, 1, 2, 0},
                                           MoveCase{"PrevToLastOfPreviousSubject", false, 1, 0, 0, 2},
                                           MoveCase{"PrevOnFirstOfExam", false, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ExamMoveTest, FollowsTheSubjectOrder) {
  const MoveCase& c = GetParam();
  const QList<qint64> order{2, 5, 9};
  cubit().startExam(
      examStart({{2, examQuestions(2, 1, 3)}, {5, {QuestionEntity::placeholder()}}, {9, examQuestions(9, 20, 2)}}));
  // The subject is set before the question index because the index counts within the current
  // subject. The id and the index passed here must name the same subject, which is why both come
  // from order.
  cubit().jumpToSubject(order.at(c.subjectIndex), c.subjectIndex);
  cubit().jumpIndex(c.questionIndex);
  if (c.next)
    cubit().handleNext();
  else
    cubit().handlePrev();
  EXPECT_EQ(exam().currSubjectIndex, c.expectedSubjectIndex);
  EXPECT_EQ(exam().curSubjectId, order.at(c.expectedSubjectIndex));
  EXPECT_EQ(exam().currQuestionIndex, c.expectedQuestionIndex);
  // The question number is one-based and must move together with the zero-based index.
  EXPECT_EQ(exam().curQuestionNumber, c.expectedQuestionIndex + 1);
}

TEST_F(ExamSessionTest, EndsOfTheExamAreSeenThroughPlaceholders) {
  // Placeholders of the first and last subjects share the id 0: neither blocks the way.
  cubit().startExam(examStart(
      {{2, {QuestionEntity::placeholder()}}, {5, examQuestions(5, 1, 2)}, {9, {QuestionEntity::placeholder()}}}));
  EXPECT_FALSE(exam().canPrev());
  EXPECT_TRUE(exam().canNext());
  cubit().handleNext();
  EXPECT_EQ(exam().curSubjectId, 5);
  cubit().handleNext();
  // This is the last real question, but a placeholder subject still follows, so Next must stay
  // available. A check that compared question ids would mistake the first placeholder for the last
  // one.
  EXPECT_TRUE(exam().canNext());
  cubit().handleNext();
  EXPECT_EQ(exam().curSubjectId, 9);
  EXPECT_FALSE(exam().canNext());
  EXPECT_TRUE(exam().canPrev());
}

TEST_F(ExamSessionTest, QuitKeepsEverythingButTheExamState) {
  cubit().startExam(examStart({{2, examQuestions(2, 1, 3)}}));
  cubit().registerAnswer(1, QStringLiteral("A"));
  cubit().updateTimeSpent(2, 4);
  cubit().quit();
  EXPECT_EQ(exam().examState, ExamState::noStarted);
  // Two entries remain: question 1 with its letter and question 2 with seconds only.
  EXPECT_EQ(exam().attemptedQuestions.size(), 2);
  EXPECT_EQ(exam().totalQuestions(), 3);
}

TEST_F(ExamSessionTest, ExamYearsDiscardTheSessionThenArrive) {
  cubit().startExam(examStart({{2, examQuestions(2, 1, 3)}}));
  std::vector<ExamCubitInitial> seen;
  // Each state is copied when it is published, because the wiped session and the arrival of the
  // years are two separate states and the holder shows only the current one.
  QObject::connect(&cubit(), &StateNotifier::changed, [&] { seen.push_back(*cubit().exam()); });
  awaitTask(cubit().getExamYear());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].questions.isEmpty());
  EXPECT_EQ(seen[0].examState, ExamState::noStarted);
  EXPECT_TRUE(seen[0].examYears.isEmpty());
  EXPECT_EQ(seen[1].examYears, (QList<int>{2021, 2020}));
}

TEST_F(ExamSessionTest, FailedExamYearsLeaveTheFreshState) {
  // The failure is set before the call, so the request ends without years and the list stays
  // empty.
  years_ = std::unexpected(Failure{QStringLiteral("err")});
  awaitTask(cubit().getExamYear());
  EXPECT_TRUE(exam().examYears.isEmpty());
}

}  // namespace exam_state_session_test
