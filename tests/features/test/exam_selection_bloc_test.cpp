// The question state holder over the real bank, repository, use cases and exam holder: the
// states it goes through, what it starts the exam with, its error state and dropped repeats.

#include <QCoreApplication>
#include <coroutine>

#include "core/apis/service_address.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/storage/memory_preference_store.h"
#include "exam_selection_fixture.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "support/closed_port.h"
#include "support/eventually.h"
#include "support/settle.h"

namespace bank {
namespace exam_selection_bloc_test {

// Answers "not connected" without ever suspending, so the repository built in bloc() sees the same
// offline answer on each run, whatever the machine's network.
class Offline : public ConnectionChecker {
 public:
  QCoro::Task<bool> isConnected() override { co_return false; }
};

// The organising pause, held until the test releases it.
class Gate {
 public:
  // Holds the gate by reference, so the gate has to outlive the suspended coroutine. The tests
  // share it through a shared_ptr that the pause's lambda also captures.
  struct Awaiter {
    Gate& gate;
    bool await_ready() const { return gate.open_; }
    // There is room for one waiting coroutine: a second one suspending here would overwrite the
    // first handle, which would then never be resumed.
    void await_suspend(std::coroutine_handle<> waiting) { gate.waiting_ = waiting; }
    void await_resume() const {}
  };
  Awaiter operator co_await() { return Awaiter{*this}; }
  // Opens the gate for good, so a later co_await passes without suspending. A coroutine already
  // waiting is resumed inside this call and runs to its next suspension before release() returns.
  void release() {
    open_ = true;
    // The member is emptied before the resume, so the handle cannot be resumed twice, even if the
    // continued coroutine comes back to this gate.
    if (waiting_) std::exchange(waiting_, {}).resume();
  }

 private:
  bool open_ = false;
  std::coroutine_handle<> waiting_;
};

// The order must match the alternatives of the holder's state variant, because bloc() casts the
// variant's index straight to a Kind: index 3, for example, is recorded as error.
enum Kind { initial, loading, loaded, error, organizing, organized };

class QuestionBlocTest : public SelectionTest {
 protected:
  void SetUp() override {
    // The starter download finds no service: an empty bank cannot be filled.
    address.emplace(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  }

  // Builds the holder on the first call and returns that same one afterwards, so a pause passed to
  // a later call has no effect. A test that needs its own pause has to pass it on its first call.
  QuestionBloc& bloc(QuestionBloc::Pause pause = QuestionBloc::pauseFor(std::chrono::milliseconds(0))) {
    if (bloc_) return *bloc_;
    auto repository = std::make_shared<QuestionRepositoryImpl>(
        std::make_shared<QuestionRemoteDatasourceImpl>(), std::make_shared<LocalQuestionDatasourceImpl>(shared()),
        std::make_shared<Offline>(),
        std::make_shared<AppDataLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>()));
    bloc_ = std::make_unique<QuestionBloc>(classroom, exam, std::make_shared<GetNewQuestions>(repository),
                                           std::make_shared<GetRandomQuestions>(repository),
                                           std::make_shared<GetTopics>(repository),
                                           std::make_shared<GetWaecNecoQuestions>(repository), std::move(pause));
    // Records changes, not the state the holder is built with, so a list of kinds starts with
    // loading rather than initial.
    QObject::connect(bloc_.get(), &StateNotifier::changed, [this] {
      kinds.append(static_cast<Kind>(bloc_->state().index()));
      // The text of the last error stays here when later states follow; nothing in the fixture
      // clears it.
      if (const auto* failed = std::get_if<QuestionError>(&bloc_->state())) message = failed->message;
    });
    // Counting starts when the holder is built. The exam holder is separate from it, so this
    // connection goes on counting after bloc_ is reset.
    QObject::connect(exam.get(), &StateNotifier::changed, [this] { ++examsPublished; });
    return *bloc_;
  }

  // Runs the event loop until `done` holds (or the guard against a hang runs out).
  void runUntil(const std::function<bool()>& done) { ASSERT_TRUE(eventually(done)) << "the holder did not get there"; }
  // ... until the holder has published `states` states and is not in the middle of a preparation.
  void runUntilSettled(qsizetype states) {
    // The size is tested first, so last() is not reached on an empty list as long as `states` is
    // at least 1. The count matters because loaded also passes as settled: waiting for a full
    // start needs 4, since 2 would already be met between loaded and organizing.
    runUntil([&] { return kinds.size() >= states && kinds.last() != loading && kinds.last() != organizing; });
  }

  // For use once the recorded states show that the exam has started. The reference is to what the
  // exam holder itself keeps, not to a copy.
  const ExamCubitInitial& started() const {
    const ExamCubitInitial* running = exam->exam();
    EXPECT_NE(running, nullptr);
    return *running;
  }

  // An optional, so that SetUp can put the override in place once the port is known; it then lasts
  // until the fixture is destroyed.
  std::optional<ServiceAddress::Override> address;
  // Shared with the holder: a test makes its choices here before it adds the event, and the holder
  // draws by them.
  std::shared_ptr<ClassroomCubit> classroom = std::make_shared<ClassroomCubit>();
  // The eight collaborators are null because these tests go no further than starting the exam.
  std::shared_ptr<ExamCubitCubit> exam =
      std::make_shared<ExamCubitCubit>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::unique_ptr<QuestionBloc> bloc_;
  QList<Kind> kinds;
  QString message;
  int examsPublished = 0;
};

// The states of one full start: the first two prepare the bank, the last two draw the questions
// and start the exam. Without organizing, the first two are all there is.
const QList<Kind> kStarted{loading, loaded, organizing, organized};

// One set-up and the exam expected from it. `subjects` is in the exam's order and `sizes` runs
// parallel to it: {maths, english} with {15, 45} means 15 maths questions and 45 English ones.
struct StartCase {
  const char* name;
  std::function<void(ClassroomCubit&)> setUp;
  QList<qint64> subjects;
  QList<int> sizes;
  int duration;  // seconds
  QString examType;
  qint64 firstSubject;
  QList<int> years;
};
// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class QuestionBlocStartTest : public QuestionBlocTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(QuestionBlocStartTest, DrawsAsTheSetUpSaysAndStartsTheExam) {
  seed(usualBank());
  GetParam().setUp(*classroom);
  bloc().add(FetchQuestions{});
  runUntilSettled(4);

  // An assertion inside runUntilSettled returns from that helper and not from the test, so the
  // states are asserted again here before started() reads the exam. The holder's error text tells
  // why a start failed.
  ASSERT_EQ(kinds, kStarted) << message.toStdString();
  const ExamCubitInitial& running = started();
  EXPECT_EQ(running.examState, ExamState::started);
  EXPECT_EQ(running.questions.keys(), GetParam().subjects);
  QList<qint64> subjectIds;
  for (const Subject& s : *running.selectedSubject) subjectIds.append(s.id());
  EXPECT_EQ(subjectIds, GetParam().subjects);
  QList<int> sizes;
  for (const auto& [id, questions] : running.questions.entries()) {
    sizes.append(static_cast<int>(questions.size()));
    // Theory after every other question of the subject.
    bool theorySeen = false;
    for (const QuestionEntity& q : questions) {
      // Once one theory question has been seen, each later one must be theory too: obj, theory,
      // obj fails at the third question.
      if (theorySeen) {
        EXPECT_TRUE(q.isTheory()) << "subject " << id;
      }
      theorySeen = theorySeen || q.isTheory();
    }
  }
  EXPECT_EQ(sizes, GetParam().sizes);
  EXPECT_EQ(running.duration, GetParam().duration);
  EXPECT_EQ(running.examType, GetParam().examType);
  EXPECT_EQ(running.curSubjectId, GetParam().firstSubject);
  EXPECT_EQ(running.curQuestionNumber, 1);
  EXPECT_EQ(running.selectedYears, GetParam().years);
  // Both times count in seconds, like the duration: 35 minutes must put the end 2100 after the
  // start.
  EXPECT_EQ(*running.endTime - *running.startTime, GetParam().duration);
  EXPECT_EQ(running.mode, classroom->setUp().mode);
  EXPECT_EQ(running.currentSimulator, classroom->setUp().currentSimulator);
}

// The counts and the minutes are strings in this JSON. The WAEC case expects 12 + 3 = 15 maths
// questions from it and 50 minutes of the exam's time.
const QString kMathsWaec = QStringLiteral(R"({"objNo":"12","theoryNo":"3","duration":"50"})");

INSTANTIATE_TEST_SUITE_P(Simulators, QuestionBlocStartTest,
                         ::testing::Values(StartCase{"jamb_practice",
                                                     [](ClassroomCubit& c) {
                                                       // English is not added here, yet it is expected
                                                       // first: the JAMB set-up brings it along. 20 + 3 ×
                                                       // 10 makes 50 questions.
                                                       for (qint64 id : {maths, chemistry, physics})
                                                         c.addSubject(subject(id));
                                                     },
                                                     {english, maths, chemistry, physics},
                                                     {20, 10, 10, 10},
                                                     35 * 60,
                                                     "jamb",
                                                     english,
                                                     {}},
                                           StartCase{"challenge_ignores_years",
                                                     [](ClassroomCubit& c) {
                                                       c.setSimulator(Simulator::challenge);
                                                       c.setMode(ExamMode::jambFull());
                                                       // The year still has to reach the exam's
                                                       // selectedYears, while the draw keeps its full size
                                                       // of 60 + 3 × 40 = 180 questions.
                                                       c.setExamYear({2015});
                                                       for (qint64 id : {maths, chemistry, physics})
                                                         c.addSubject(subject(id));
                                                     },
                                                     {english, maths, chemistry, physics},
                                                     {60, 40, 40, 40},
                                                     120 * 60,
                                                     "jamb",
                                                     english,
                                                     {2015}},
                                           StartCase{"waec_theory_last",
                                                     [](ClassroomCubit& c) {
                                                       c.setSimulator(Simulator::waec);
                                                       // Maths goes in before English and is expected to
                                                       // stay first, so the exam keeps the order of adding.
                                                       // The times add up: (50 + 35) × 60 = 5100 seconds.
                                                       c.addSubject(subject(maths, kMathsWaec));
                                                       c.addSubject(subject(english));
                                                       // The mode is taken from the classroom's own set-up,
                                                       // at a point where both subjects are already in it.
                                                       c.setMode(c.setUp().waecNecoFullMode());
                                                     },
                                                     {maths, english},
                                                     {15, 45},
                                                     (50 + 35) * 60,
                                                     "waec",
                                                     maths,
                                                     {}},
                                           StartCase{"custom_counts_and_duration",
                                                     [](ClassroomCubit& c) {
                                                       c.setSimulator(Simulator::custom);
                                                       c.toggleCustomSubject(subject(maths));
                                                       c.toggleCustomSubject(subject(commerce));
                                                       // Position 0 is the subject toggled first, maths,
                                                       // which is then expected to have 12 questions.
                                                       c.setQnumber(0, 12);
                                                       c.setQType(QStringLiteral("waec"));
                                                       c.setMin(20);
                                                       // The hour adds to the minutes set before it and
                                                       // does not replace them: 1200 + 3600 = 4800 seconds.
                                                       c.setHour(1);
                                                     },
                                                     {maths, commerce},
                                                     {12, 1},
                                                     20 * 60 + 3600,
                                                     "waec",
                                                     maths,
                                                     {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestionBlocTest, WithoutOrganizeOnlyTheBankIsPrepared) {
  seed(usualBank());
  bloc().add(FetchQuestions{500, 0, false});
  runUntilSettled(2);
  EXPECT_EQ(kinds, (QList<Kind>{loading, loaded}));
  EXPECT_EQ(examsPublished, 0);
}

// Nothing is seeded and SetUp points the service at a closed port, so the failure comes while the
// bank is prepared, before any organizing.
TEST_F(QuestionBlocTest, EmptyBankThatCannotBeFilledIsAnError) {
  bloc().add(FetchQuestions{});
  runUntilSettled(2);
  EXPECT_EQ(kinds, (QList<Kind>{loading, error}));
  EXPECT_FALSE(message.isEmpty());
  EXPECT_EQ(examsPublished, 0);
}

TEST_F(QuestionBlocTest, FailedDrawIsAnErrorAndTheNextStartWorks) {
  seed(usualBank());
  // The comprehension pool reads the passages: without their table the JAMB draw fails.
  awaitTask(shared()->customStatement(QStringLiteral("ALTER TABLE question_ref RENAME TO question_ref_away")));
  bloc().add(FetchQuestions{});
  runUntilSettled(4);
  EXPECT_EQ(kinds, (QList<Kind>{loading, loaded, organizing, error}));
  EXPECT_EQ(message, QStringLiteral("err"));
  EXPECT_EQ(examsPublished, 0);

  awaitTask(shared()->customStatement(QStringLiteral("ALTER TABLE question_ref_away RENAME TO question_ref")));
  // Without this the four states of the failed start would satisfy runUntilSettled(4) at once, and
  // the second start would not be waited for.
  kinds.clear();
  bloc().add(FetchQuestions{});
  runUntilSettled(4);
  EXPECT_EQ(kinds, kStarted);
}

// Unlike the JAMB set-up, a custom one starts with no subject. The bank itself is fine, so the
// error comes after organizing and not after loading.
TEST_F(QuestionBlocTest, CustomTestWithoutSubjectsIsAnError) {
  seed(usualBank());
  classroom->setSimulator(Simulator::custom);
  bloc().add(FetchQuestions{});
  runUntilSettled(4);
  EXPECT_EQ(kinds, (QList<Kind>{loading, loaded, organizing, error}));
}

TEST_F(QuestionBlocTest, StartArrivingWhileOneRunsIsDropped) {
  seed(usualBank());
  auto gate = std::make_shared<Gate>();
  QuestionBloc& holder = bloc([gate]() -> QCoro::Task<> { co_await *gate; });
  holder.add(FetchQuestions{});
  // runUntilSettled would not do here: organizing never counts as settled, and the closed gate
  // holds the holder in it.
  runUntil([&] { return kinds.size() >= 3; });
  ASSERT_EQ(kinds, (QList<Kind>{loading, loaded, organizing}));

  holder.add(FetchQuestions{});
  // The repeat is tried in both forms, with and without organizing; a running start drops either.
  holder.add(FetchQuestions{500, 0, false});
  ASSERT_TRUE(settled());
  EXPECT_EQ(kinds.size(), 3) << "the repeats publish nothing";

  gate->release();
  runUntilSettled(4);
  EXPECT_EQ(kinds, kStarted);
  EXPECT_EQ(examsPublished, 1) << "one exam started";

  holder.add(FetchQuestions{500, 0, false});
  runUntilSettled(6);
  // The first four entries belong to the start that was held at the gate; the two after them come
  // from this last event.
  EXPECT_EQ(kinds.mid(4), (QList<Kind>{loading, loaded})) << "a start after the first one ended is handled";
}

// The counterpart of the test above: a start is kept when what runs is a preparation without
// organizing, and dropped when another start is already due. So 2 + 4 = 6 states and one exam are
// expected from three events.
TEST_F(QuestionBlocTest, StartArrivingDuringTheSignInDownloadRunsAfterIt) {
  seed(usualBank());
  QuestionBloc& holder = bloc();
  holder.add(FetchQuestions{500, 0, false});  // the sign-in's download, still at its first wait
  holder.add(FetchQuestions{});               // the student's start
  holder.add(FetchQuestions{});               // a double click
  runUntilSettled(6);
  QList<Kind> expected{loading, loaded};
  expected.append(kStarted);
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(examsPublished, 1);
}

TEST_F(QuestionBlocTest, HolderGoneDuringTheDrawStartsNoExam) {
  seed(usualBank());
  auto gate = std::make_shared<Gate>();
  QuestionBloc& holder = bloc([gate]() -> QCoro::Task<> { co_await *gate; });
  holder.add(FetchQuestions{});
  runUntil([&] { return kinds.size() >= 3; });
  gate->release();  // the draw is now waiting for the database
  // From here on `holder` refers to a destroyed object and must not be used.
  bloc_.reset();    // the set-up page closed
  // Every round trip through the worker lets the draw take at least one more step.
  for (int i = 0; i < 100; ++i) awaitTask(shared()->customSelect(QStringLiteral("SELECT 1")));
  // The exam holder outlives the question holder and is still being counted, so a draw that
  // finished late and started an exam would show up here.
  EXPECT_EQ(examsPublished, 0);
}

struct OrderCase {
  const char* name;
  QList<std::pair<qint64, QString>> questions;  // id and type, in drawn order
  QList<qint64> expected;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class TheoryLastTest : public ::testing::TestWithParam<OrderCase> {};

// Checks a stable split: theory goes behind the rest, and neither group is sorted by id.
TEST_P(TheoryLastTest, MovesTheoryBehindAndKeepsEachGroupsOrder) {
  QList<QuestionEntity> list;
  for (const auto& [id, type] : GetParam().questions) {
    QuestionEntity q;
    q.id = q.questionId = id;
    q.type = type;
    list.append(q);
  }
  QuestionsBySubject drawn;
  drawn.insert(english, list);
  // A subject without questions must keep its key and its place in the result.
  drawn.insert(maths, {});
  const QuestionsBySubject ordered = QuestionBloc::theoryLast(drawn);
  EXPECT_EQ(ordered.keys(), (QList<qint64>{english, maths}));
  QList<qint64> ids;
  for (const QuestionEntity& q : *ordered.find(english)) ids.append(q.questionId);
  EXPECT_EQ(ids, GetParam().expected);
}

// In "mixed", 11, 2, 12, 5, 1 with 2 and 1 as theory becomes 11, 12, 5, 2, 1: theory 2 stays ahead
// of theory 1. The placeholder's empty type counts as not theory.
INSTANTIATE_TEST_SUITE_P(
    Orders, TheoryLastTest,
    ::testing::Values(
        OrderCase{"mixed", {{11, "obj"}, {2, "theory"}, {12, "obj"}, {5, "obj"}, {1, "theory"}}, {11, 12, 5, 2, 1}},
        OrderCase{"no_theory", {{3, "obj"}, {1, "obj"}, {2, "obj"}}, {3, 1, 2}},
        OrderCase{"only_theory", {{3, "theory"}, {1, "theory"}}, {3, 1}}, OrderCase{"placeholder", {{0, ""}}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace exam_selection_bloc_test
}  // namespace bank
