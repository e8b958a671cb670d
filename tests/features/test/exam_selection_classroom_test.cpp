// The exam set-up state: the subject lists of the simulators, the custom test's counts, years,
// modes and the WAEC/NECO totals.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/utils/app_tables.h"
#include "features/test/presentation/cubit/classroom_cubit.h"

namespace exam_selection_classroom_test {

// Drives ClassroomCubit through its setters and checks the ClassroomInitial that setUp() returns,
// with a new cubit in each test. The simulator set by setSimulator decides which of two subject
// lists the later add, remove and toggle calls address, so it has to be chosen before subjects are
// added. Tests about publishing attach a QSignalSpy after the preparatory calls and count the
// signals that follow. The parameterised suites run one body over simulators, question-type codes
// and metadata; the helpers build subjects with optional JSON metadata and reduce subject lists to
// ids, since the tests compare lists by id and order.
Subject subject(qint64 id, std::optional<QString> waecMeta = std::nullopt,
                std::optional<QString> necoMeta = std::nullopt) {
  SubjectDetails details;
  details.waecMeta = std::move(waecMeta);
  details.necoMeta = std::move(necoMeta);
  return Subject(id, QStringLiteral("Subject %1").arg(id), QStringLiteral("s-%1").arg(id), QStringLiteral("S"),
                 details);
}

QList<qint64> ids(const QList<Subject>& subjects) {
  QList<qint64> out;
  for (const Subject& s : subjects) out.append(s.id());
  return out;
}

TEST(ClassroomCubit, StartsWithTheJambPracticeModeAndEnglishAlwaysLeadsTheJambSubjects) {
  ClassroomCubit cubit;
  const ClassroomInitial& s = cubit.setUp();
  EXPECT_EQ(s.mode, ExamMode::jambPractice());
  EXPECT_EQ(s.currentSimulator, Simulator::jamb);
  EXPECT_EQ(s.freeSlots, 3);
  EXPECT_EQ(s.minute, 35);
  EXPECT_TRUE(s.isComprehension);
  EXPECT_FALSE(s.isNovel);
  // Nothing has been added yet, but selected() already leads with id 2 while freeSlots stays at 3,
  // so this entry takes no slot.
  EXPECT_EQ(ids(s.selected()), (QList<qint64>{2}));
  cubit.addSubject(subject(1));
  EXPECT_EQ(ids(cubit.setUp().selected()), (QList<qint64>{2, 1}));
}

struct SubjectCase {
  Simulator simulator;
  bool jambList;  // the operations address the JAMB list and move the slots
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// parameter type.
void PrintTo(const SubjectCase& c, std::ostream* os) { *os << enumName(c.simulator).toStdString(); }

class ClassroomSubjects : public ::testing::TestWithParam<SubjectCase> {};

TEST_P(ClassroomSubjects, AddAndRemoveAddressTheSimulatorsListOnly) {
  ClassroomCubit cubit;
  cubit.setSimulator(GetParam().simulator);
  // Attached after setSimulator, so the counts below cover the list operations alone.
  QSignalSpy published(&cubit, &StateNotifier::changed);

  EXPECT_TRUE(cubit.addSubject(subject(1)));
  EXPECT_TRUE(cubit.addSubject(subject(3)));
  EXPECT_TRUE(cubit.addSubject(subject(4)));
  // A separately built subject with id 3 is refused: duplicates are recognised although the object
  // is a new one.
  EXPECT_FALSE(cubit.addSubject(subject(3)));
  EXPECT_EQ(published.count(), 3) << "a refused subject publishes nothing";

  const bool jamb = GetParam().jambList;
  const ClassroomInitial& s = cubit.setUp();
  EXPECT_EQ(ids(jamb ? s.selectedJambSubjects : s.selectedCustomSubjects), (QList<qint64>{1, 3, 4}));
  EXPECT_TRUE((jamb ? s.selectedCustomSubjects : s.selectedJambSubjects).isEmpty());
  // Slots belong to the JAMB list: three subjects turn 0 filled and 3 free into 3 and 0. The
  // custom list holds the same three subjects and leaves both numbers untouched.
  EXPECT_EQ(s.filled, jamb ? 3 : 0);
  EXPECT_EQ(s.freeSlots, jamb ? 0 : 3);
  EXPECT_EQ(cubit.getSubjectById(3)->id(), 3);
  // For JAMB, id 2 leads selected(), yet it is not found here because the lookup covers added
  // subjects.
  EXPECT_FALSE(cubit.getSubjectById(2).has_value());

  // removeSubject takes a position, not an id. With [1, 3, 4] the valid positions are 0 to 2, so
  // -1 and 3 lie just outside; 3 is also an id in the list, so a removal by id would show up here.
  cubit.removeSubject(-1);
  cubit.removeSubject(3);
  EXPECT_EQ(published.count(), 3) << "positions outside the list change nothing";
  // Position 1 holds id 3, which leaves [1, 4] and, for JAMB, gives one slot back.
  cubit.removeSubject(1);
  EXPECT_EQ(ids(cubit.setUp().activeSubjects()), (QList<qint64>{1, 4}));
  EXPECT_EQ(cubit.setUp().filled, jamb ? 2 : 0);
  EXPECT_EQ(cubit.setUp().freeSlots, jamb ? 1 : 3);
}

INSTANTIATE_TEST_SUITE_P(Simulators, ClassroomSubjects,
                         ::testing::Values(SubjectCase{Simulator::jamb, true}, SubjectCase{Simulator::challenge, true},
                                           SubjectCase{Simulator::waec, false}, SubjectCase{Simulator::neco, false},
                                           SubjectCase{Simulator::custom, false}));

// JAMB and challenge share one list, WAEC and custom the other. Subject 1 goes in under JAMB and
// is seen again under challenge; subject 5 goes in under WAEC and is seen again under custom.
TEST(ClassroomCubit, SwitchingSimulatorsKeepsBothListsForTheirReturn) {
  ClassroomCubit cubit;
  cubit.addSubject(subject(1));
  cubit.setSimulator(Simulator::waec);
  cubit.addSubject(subject(5));
  cubit.setSimulator(Simulator::challenge);
  EXPECT_EQ(ids(cubit.setUp().activeSubjects()), (QList<qint64>{1}));
  cubit.setSimulator(Simulator::custom);
  EXPECT_EQ(ids(cubit.setUp().activeSubjects()), (QList<qint64>{5}));
}

TEST(ClassroomCubit, CustomCountsLiveInTheSetUpAndLeaveTheSubjectRecordsAlone) {
  ClassroomCubit cubit;
  cubit.setSimulator(Simulator::custom);
  // A copy of the table's record, so the end of the test can check the copy and the table
  // separately for a leaked count.
  const Subject maths = subjects().front();  // the static table's own record
  ASSERT_EQ(maths.id(), 1);

  cubit.toggleCustomSubject(maths);
  EXPECT_EQ(cubit.setUp().questionCount(1), 5) << "ticking sets 5";
  cubit.toggleCustomSubject(subject(3));
  // The first argument is a position in the custom list, now [1, 3]. Maths goes from 5 to 20 and
  // subject 3 keeps its 5, hence the total of 25.
  cubit.setQnumber(0, 20);
  cubit.setQnumber(7, 99);  // outside the list: nothing
  EXPECT_EQ(cubit.setUp().totalQuestions(), 25);
  EXPECT_EQ(cubit.getSubjectCById(1)->questionCount(), 20);

  cubit.toggleCustomSubject(maths);
  EXPECT_EQ(ids(cubit.setUp().selectedCustomSubjects), (QList<qint64>{3}));
  // Counts are kept by subject id apart from the list, so one outlives unticking. The total adds
  // up ticked subjects only, which leaves the 5 of subject 3.
  EXPECT_EQ(cubit.setUp().questionCount(1), 20) << "unticking keeps the old count";
  EXPECT_EQ(cubit.setUp().totalQuestions(), 5);
  cubit.toggleCustomSubject(maths);
  EXPECT_EQ(cubit.setUp().questionCount(1), 5) << "ticking again sets 5 again";

  EXPECT_FALSE(subjects().front().questionCount().has_value()) << "the shared record carries no count";
  EXPECT_FALSE(maths.questionCount().has_value());
}

// addSubject on the WAEC page fills the same list as custom but, unlike toggleCustomSubject, sets
// no count. Such a subject adds 0 to the total and stays without a value until setQnumber gives it
// one.
TEST(ClassroomCubit, SubjectAddedOnTheWaecPageHasNoCountUntilOneIsChosen) {
  ClassroomCubit cubit;
  cubit.setSimulator(Simulator::waec);
  cubit.addSubject(subject(8));
  cubit.setSimulator(Simulator::custom);
  EXPECT_FALSE(cubit.setUp().questionCount(8).has_value());
  EXPECT_FALSE(cubit.getSubjectCById(8)->questionCount().has_value());
  EXPECT_EQ(cubit.setUp().totalQuestions(), 0);
  EXPECT_FALSE(cubit.setUp().countedCustomSubjects().front().questionCount().has_value());
  cubit.setQnumber(0, 15);
  EXPECT_EQ(cubit.setUp().countedCustomSubjects().front().questionCount(), 15);
}

struct TypeCase {
  QString code;
  QString label;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << '"' << c.code.toStdString() << '"'; }

class ClassroomQuestionType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ClassroomQuestionType, FormatsTheCodeAsItsLabel) {
  ClassroomCubit cubit;
  cubit.setQType(GetParam().code);
  EXPECT_EQ(cubit.setUp().questionType, GetParam().code);
  EXPECT_EQ(cubit.setUp().formatQuestionType(), GetParam().label);
}

// The last case is a code without a label of its own, which falls back to "All".
INSTANTIATE_TEST_SUITE_P(Codes, ClassroomQuestionType,
                         ::testing::Values(TypeCase{QString(), "All"}, TypeCase{"post_utme", "Post UTME Only"},
                                           TypeCase{"jamb", "JAMB Only"}, TypeCase{"waec", "WAEC Only"},
                                           TypeCase{"neco", "NECO Only"}, TypeCase{"nabteb", "All"}));

TEST(ClassroomCubit, UnsetExamYearRemovesTheFirstOccurrenceAndStillPublishes) {
  ClassroomCubit cubit;
  cubit.setExamYear({2015, 2012, 2015});
  QSignalSpy published(&cubit, &StateNotifier::changed);
  // One call removes one entry: [2015, 2012, 2015] loses its first 2015 and keeps the second, so
  // the order of the rest is unchanged.
  cubit.unsetExamYear(2015);
  EXPECT_EQ(cubit.setUp().selectedYears, (QList<int>{2012, 2015}));
  cubit.unsetExamYear(2000);
  EXPECT_EQ(cubit.setUp().selectedYears, (QList<int>{2012, 2015}));
  // The second call removed nothing and was still published, unlike a refused addSubject, which is
  // silent.
  EXPECT_EQ(published.count(), 2) << "every operation publishes, equal or not";
}

TEST(ClassroomCubit, SimpleSettersSetTheirFieldOnly) {
  ClassroomCubit cubit;
  cubit.setMin(50);
  cubit.setHour(2);
  cubit.toggleIsComprehension(false);
  cubit.toggleIsNovel(true);
  cubit.setMode(ExamMode::jambFull());
  const ClassroomInitial& s = cubit.setUp();
  EXPECT_EQ(s.minute, 50);
  EXPECT_EQ(s.hour, 2);
  EXPECT_FALSE(s.isComprehension);
  EXPECT_TRUE(s.isNovel);
  EXPECT_EQ(s.mode, ExamMode::jambFull());
  EXPECT_EQ(s.freeSlots, 3);
}

// The ExamMeta values are listed as objective questions, theory questions and minutes.
struct MetaCase {
  const char* name;
  Simulator simulator;
  QList<Subject> subjects;
  ExamMeta full;
  ExamMeta practice;
};
void PrintTo(const MetaCase& c, std::ostream* os) { *os << c.name; }

class ClassroomMeta : public ::testing::TestWithParam<MetaCase> {};

TEST_P(ClassroomMeta, SumsTheSubjectsLayoutsForTheSimulator) {
  ClassroomCubit cubit;
  cubit.setSimulator(GetParam().simulator);
  for (const Subject& s : GetParam().subjects) cubit.addSubject(s);
  EXPECT_EQ(cubit.setUp().fullMeta(), GetParam().full);
  EXPECT_EQ(cubit.setUp().practiceMeta(), GetParam().practice);
}

// The numbers are JSON strings, so the reader has to convert text to integers.
const QString kWaec =
    QStringLiteral(R"({"objNo":"50","theoryNo":"6","duration":"60","practiceObjNo":"25","practiceTheoryNo":"3",)"
                   R"("practiceDuration":"20"})");
// Without practice keys, NECO practice totals fall back to the defaults 20, 15 and 10.
const QString kNeco = QStringLiteral(R"({"objNo":"60","theoryNo":"8","duration":"90"})");

// Each missing, unreadable or negative value takes its default on its own, then subjects are
// summed. In "waec", subject 1 gives 50, 6, 60 and subject 3 the defaults 40, 5, 35, so full is
// 90, 11, 95; practice is 25+20, 3+15 and 20+10. With no subjects the sum is zero, not the
// defaults.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ClassroomMeta,
    ::testing::Values(
        MetaCase{"none", Simulator::waec, {}, {0, 0, 0}, {0, 0, 0}},
        MetaCase{"defaults", Simulator::waec, {subject(1)}, {40, 5, 35}, {20, 15, 10}},
        MetaCase{"waec", Simulator::waec, {subject(1, kWaec, kNeco), subject(3)}, {90, 11, 95}, {45, 18, 30}},
        MetaCase{"neco", Simulator::neco, {subject(1, kWaec, kNeco)}, {60, 8, 90}, {20, 15, 10}},
        MetaCase{"custom_reads_neco", Simulator::custom, {subject(1, kWaec, kNeco)}, {60, 8, 90}, {20, 15, 10}},
        MetaCase{"malformed", Simulator::waec, {subject(1, QStringLiteral("{oops"))}, {40, 5, 35}, {20, 15, 10}},
        MetaCase{"negative",
                 Simulator::waec,
                 {subject(1, QStringLiteral(R"({"objNo":"-10","duration":"-5"})"))},
                 {40, 5, 35},
                 {20, 15, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassroomCubit, WaecNecoSetUpIsValidOnlyOnceATileComputedAMode) {
  ClassroomCubit cubit;
  cubit.setSimulator(Simulator::waec);
  cubit.setMode(ExamMode::waecNecoUnset());
  EXPECT_FALSE(cubit.setUp().isValidWaecNeco());
  cubit.addSubject(subject(1, kWaec));
  // A subject alone is not enough: the unset mode still makes the set-up invalid.
  EXPECT_FALSE(cubit.setUp().isValidWaecNeco());

  const ExamMode full = cubit.setUp().waecNecoFullMode();
  // Minutes and the last two counts come from kWaec: 60, 50 and 6 for full mode, 20, 25 and 3 for
  // practice.
  EXPECT_EQ(full, (ExamMode{"Full Mode", 60, "f", 0, 0, 50, 6}));
  const ExamMode practice = cubit.setUp().waecNecoPracticeMode();
  EXPECT_EQ(practice, (ExamMode{"Practice Mode", 20, "p", 0, 0, 25, 3}));
  cubit.setMode(practice);
  EXPECT_TRUE(cubit.setUp().isValidWaecNeco());
}

}  // namespace exam_selection_classroom_test
