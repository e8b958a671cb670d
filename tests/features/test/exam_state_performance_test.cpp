// The performance computations over the exam log: per-subject percentages with their filters,
// the line chart, the JAMB average and the summary per simulator.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/utils/exam_score.h"
#include "exam_state_fixture.h"
#include "features/test/presentation/cubit/exam_performance_cubit.h"
#include "features/test/presentation/pages/result/exam_performance_page.h"

namespace exam_state_performance_test {

// A period word, a fixed present moment and the start expected; no start means no lower limit on
// the dates.
struct PeriodCase {
  const char* period;
  QDateTime now;
  std::optional<QDateTime> start;
};
void PrintTo(const PeriodCase& c, std::ostream* os) {
  *os << c.period << " at " << c.now.toString(Qt::ISODate).toStdString();
}

class PeriodStartTest : public ::testing::TestWithParam<PeriodCase> {};

QDateTime at(int year, int month, int day, int hour = 0) { return QDateTime(QDate(year, month, day), QTime(hour, 0)); }

// 15 May 2024 is a Wednesday, 19 May a Sunday.
INSTANTIATE_TEST_SUITE_P(Periods, PeriodStartTest,
                         ::testing::Values(PeriodCase{"this_week", at(2024, 5, 15, 15), at(2024, 5, 13)},
                                           PeriodCase{"this_week", at(2024, 5, 19, 10), at(2024, 5, 13)},
                                           PeriodCase{"this_month", at(2024, 5, 15, 15), at(2024, 5, 1)},
                                           PeriodCase{"this_year", at(2024, 5, 15, 15), at(2024, 1, 1)},
                                           PeriodCase{"", at(2024, 5, 15, 15), std::nullopt},
                                           PeriodCase{"yesterday", at(2024, 5, 15, 15), std::nullopt}));

// Weeks run from Monday to Sunday: Wednesday the 15th and Sunday the 19th both go back to Monday
// the 13th. A word that is not known gives no start. The moment is passed in, so the result does
// not hang on the clock.
TEST_P(PeriodStartTest, StartsAtMidnightOfTheFirstDay) {
  EXPECT_EQ(LocalExamDatasourceImpl::periodStart(QString::fromLatin1(GetParam().period), GetParam().now),
            GetParam().start);
}

// Three logs: JAMB now, WAEC now, JAMB two years ago.
struct OverallCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* simulator;
  const char* period;
  QList<SubjectPercentage> expected;
};
void PrintTo(const OverallCase& c, std::ostream* os) { *os << c.name; }

class OverallPerformanceTest : public ExamStateTest, public ::testing::WithParamInterface<OverallCase> {
 protected:
  // Subject 2 scores 10 of 20, 15 of 20 and 0 of 20, so the filters give different figures: all
  // logs 25 of 60, rounded from 41.67 to 42; JAMB 10 of 40, 25; this year 25 of 40, rounded from
  // 62.5 to 63. Subject 4 has 5 theory questions among its 10, so 5 right of 5 marked is 100.
  void SetUp() override {
    const QDateTime now = QDateTime::currentDateTime();
    logDirect(seedSummary(QStringLiteral("jamb"), {{2, 10, 20}}, std::nullopt, now));
    logDirect(seedSummary(QStringLiteral("waec"), {{2, 15, 20}, {4, 5, 10, 5}}, std::nullopt, now));
    // Two years back lies outside this week, month and year whatever day the test runs.
    logDirect(seedSummary(QStringLiteral("jamb"), {{2, 0, 20}}, std::nullopt, now.addYears(-2)));
  }
};

// The filters narrow the subject rows to the selected logs, not just the subjects.
INSTANTIATE_TEST_SUITE_P(Filters, OverallPerformanceTest,
                         ::testing::Values(OverallCase{"All", "", "", {{2, 42}, {4, 100}}},
                                           OverallCase{"Jamb", "jamb", "", {{2, 25}}},
                                           OverallCase{"JambThisYear", "jamb", "this_year", {{2, 50}}},
                                           OverallCase{"ThisYearHalfGoesUp", "", "this_year", {{2, 63}, {4, 100}}},
                                           OverallCase{"WaecThisWeek", "waec", "this_week", {{2, 75}, {4, 100}}},
                                           OverallCase{"NoLogs", "neco", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OverallPerformanceTest, SumsTheSelectedLogsPerSubject) {
  ExamPerformanceCubit holder(std::make_shared<GetOverallPerformanceLog>(repository()));
  awaitTask(
      holder.examOverallPerformance(QString::fromLatin1(GetParam().simulator), QString::fromLatin1(GetParam().period)));
  EXPECT_EQ(std::get<ExamPerformanceInitial>(holder.state()).overallPerformance.subjects, GetParam().expected);
}

using PerformanceTest = ExamStateTest;

// The dropped table makes the second load fail. The holder must still show 50 from the first one,
// not an empty list.
TEST_F(PerformanceTest, AFailureKeepsTheLastFigures) {
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 10, 20}}));
  ExamPerformanceCubit holder(std::make_shared<GetOverallPerformanceLog>(repository()));
  awaitTask(holder.examOverallPerformance(QString(), QString()));
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("DROP TABLE exam_subject_log")));
  awaitTask(holder.examOverallPerformance(QString(), QString()));
  EXPECT_EQ(std::get<ExamPerformanceInitial>(holder.state()).overallPerformance.subjects,
            (QList<SubjectPercentage>{{2, 50}}));
}

// The most values one statement may bind in the SQLite the program runs on: 32,766 unless the build
// set another (Debian's sets 250,000).
qint64 boundValueLimit(Database& database) {
  // SQLite lists the options it was built with as text, such as MAX_VARIABLE_NUMBER=250000; the
  // part after the equals sign is the limit.
  for (const SqlRow& row : awaitTask(database.customSelect(QStringLiteral("PRAGMA compile_options")))) {
    const QString option = row.values().at(0).toText();
    if (option.startsWith(QLatin1String("MAX_VARIABLE_NUMBER=")))
      return option.section(QLatin1Char('='), 1).toLongLong();
  }
  return 32766;
}

// A long log: at least 10,000 four-subject exams, and more than SQLite takes when each log id and
// each of its subject ids is bound (about 6,500 exams with SQLite's own limit); the sums still come.
TEST_F(PerformanceTest, ALogPastTheBoundValueLimitIsSummed) {
  // Five values an exam: its log id and four subject ids. A limit of 32,766 gives 6,553 + 100 =
  // 6,653, so 10,000 is used; a limit of 250,000 gives 50,100. The extra 100 makes up for the
  // division cutting down and puts the count clearly past the limit.
  const qint64 exams = std::max<qint64>(10000, boundValueLimit(*sharedDatabase()) / 5 + 100);
  // Whole copies leave the shares as they are: 10 of 20 stays 50 % however many exams are summed,
  // so the expected figures can be read off this one exam.
  const qint64 first =
      logDirect(seedSummary(QStringLiteral("jamb"), {{2, 10, 20}, {3, 5, 20}, {4, 20, 40}, {5, 0, 10}}));
  // The other exams are copies of the first, made by the database itself.
  auto columnsOf = [this](const char* table) {
    // Column names come from the database, second field of each table_info row, so the copy keeps
    // working when a column is added. The id is taken out so that the insert assigns new ones.
    QStringList columns;
    for (const SqlRow& row :
         awaitTask(sharedDatabase()->customSelect(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table)))))
      columns << row.values().at(1).toText();
    columns.removeAll(QStringLiteral("id"));
    return columns;
  };
  const QStringList logColumns = columnsOf("exam_log");
  // n counts from 1 to exams - 1, and pairing it with the first log gives that many copies, so the
  // log ends with exactly exams rows.
  awaitTask(sharedDatabase()->customStatement(
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO exam_log (%1) SELECT %1 FROM exam_log, n WHERE exam_log.id = ?")
          .arg(logColumns.join(QLatin1Char(','))),
      {SqlValue(exams - 1), SqlValue(first)}));
  QStringList subjectColumns = columnsOf("exam_subject_log");
  // Same order as subjectColumns, which the insert needs; exam_id alone is swapped for the id of
  // the log the copy belongs to.
  QStringList picked;
  for (const QString& column : subjectColumns)
    picked << (column == QLatin1String("exam_id") ? QStringLiteral("l.id") : QStringLiteral("s.") + column);
  // Pairs the first log's four subject rows with each other log. Leaving out the first log itself
  // keeps its own rows from being doubled.
  awaitTask(sharedDatabase()->customStatement(
      QStringLiteral("INSERT INTO exam_subject_log (%1) SELECT %2 FROM exam_subject_log s, exam_log l "
                     "WHERE s.exam_id = ? AND l.id <> ?")
          .arg(subjectColumns.join(QLatin1Char(',')), picked.join(QLatin1Char(','))),
      {SqlValue(first), SqlValue(first)}));
  // Fatal, because sums over a short log would pass without reaching the limit.
  ASSERT_EQ(count("exam_log"), exams);
  ASSERT_EQ(count("exam_subject_log"), 4 * exams);

  ExamPerformanceCubit holder(std::make_shared<GetOverallPerformanceLog>(repository()));
  awaitTask(holder.examOverallPerformance(QString(), QString()));
  EXPECT_EQ(std::get<ExamPerformanceInitial>(holder.state()).overallPerformance.subjects,
            (QList<SubjectPercentage>{{2, 50}, {3, 25}, {4, 50}, {5, 0}}));
}

// Points are numbered from 1 in the order logged, whatever the simulator: 30 of 40 is 75, 20 of 50
// is 40. The exam without questions keeps its place with 0, where a plain division would be by
// zero.
TEST_F(PerformanceTest, TheLineChartGivesZeroForAnExamWithoutQuestions) {
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 30, 40}}));
  logDirect(seedSummary(QStringLiteral("waec"), {{2, 20, 50}}));
  logDirect(seedSummary(QStringLiteral("custom"), {}));
  EXPECT_EQ(awaitTask(store()->generateLineChartData(std::nullopt)), (QList<LineChartPoint>{{1, 75}, {2, 40}, {3, 0}}));
}

// A log's JAMB score is the sum of its subjects' percentages: 50 + 100 + 100 = 250 and 61 + 100 +
// 100 = 261. Their mean 255.5 rounds to 256, which is 64 % of 400. The third log has no subject
// rows and is left out; counted as 0 it would pull the mean down to about 170.
TEST_F(PerformanceTest, TheJambAverageComesFromTheScoresOfLogsWithSubjectRows) {
  // With nothing logged there is no average at all, which callers can tell from an average of 0.
  EXPECT_FALSE(awaitTask(store()->getAverageJambScore(QStringLiteral("jamb"), std::nullopt)).has_value());
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 50, 100}, {3, 100, 100}, {4, 50, 50}}));    // 250
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 61, 100}, {3, 100, 100}, {4, 100, 100}}));  // 261
  logDirect(seedSummary(QStringLiteral("jamb"), {}));
  EXPECT_EQ(awaitTask(store()->getAverageJambScore(QStringLiteral("jamb"), std::nullopt)),
            (JambAverageResult{256, 64}));
}

TEST_F(PerformanceTest, NoLogsGiveZeroEverywhere) {
  awaitTask(cubit().examPerformance());
  // Compared whole with a default-made ExamPerformance, so a single figure or chart point that
  // differs fails the test.
  EXPECT_EQ(std::get<ExamPerformanceLoaded>(cubit().state()).performance, ExamPerformance{});
}

// Two exams belong to one user and the WAEC exam to nobody, so it shows without a user filter but
// not with one.
TEST_F(PerformanceTest, TheSummaryCountsAndAveragesPerSimulatorAndUser) {
  const qint64 ada = addUser(QStringLiteral("ada"));
  logDirect(seedSummary(QStringLiteral("custom"), {{2, 29, 50}}, ada));
  logDirect(seedSummary(QStringLiteral("jamb"), {{2, 50, 100}, {3, 100, 100}, {4, 50, 50}}, ada));
  logDirect(seedSummary(QStringLiteral("waec"), {{2, 10, 10}}));

  awaitTask(cubit().examPerformance(ada));
  const ExamPerformance mine = std::get<ExamPerformanceLoaded>(cubit().state()).performance;
  EXPECT_EQ(mine.customAverage, 58);  // 29 of 50, exactly
  EXPECT_EQ(mine.jambAverageScore, 250);
  EXPECT_EQ(mine.jambAverage, 63);     // 62.5 rounded away from zero
  // WAEC stands at 0 and is left out of the mean; as a third member it would bring 121 / 3, about
  // 40.
  EXPECT_EQ(mine.overallAverage, 60);  // floor((58 + 63) / 2)
  EXPECT_EQ(mine.waecAverage, 0);
  EXPECT_EQ(mine.totalExams, 2);
  EXPECT_EQ(mine.customExams, 1);
  EXPECT_EQ(mine.jambExams, 1);
  EXPECT_EQ(mine.chartPoints.size(), 2);

  awaitTask(cubit().examPerformance());
  const ExamPerformance everybody = std::get<ExamPerformanceLoaded>(cubit().state()).performance;
  EXPECT_EQ(everybody.totalExams, 3);
  EXPECT_EQ(everybody.waecAverage, 100);
  EXPECT_EQ(everybody.waecExams, 1);
}

// One figure for one paper: the chart, the simulator's average and the subject's row all count
// right answers among the marked questions, theory questions left out (10 of 40 marked is 25 %).
TEST_F(PerformanceTest, TheChartTheAverageAndTheSubjectRowGiveOneFigure) {
  // The stored score of this paper is 10 of 50, 20, so a figure taken from it instead of the
  // counts would show.
  logDirect(seedSummary(QStringLiteral("waec"), {{2, 10, 50, 10}}));
  awaitTask(cubit().examPerformance());
  const ExamPerformance shown = std::get<ExamPerformanceLoaded>(cubit().state()).performance;
  ASSERT_EQ(shown.chartPoints.size(), 1);
  EXPECT_DOUBLE_EQ(shown.chartPoints.front().percentageScore, 25.0);
  EXPECT_EQ(shown.waecAverage, 25);
  EXPECT_EQ(shown.overallAverage, 25);
  ExamPerformanceCubit holder(std::make_shared<GetOverallPerformanceLog>(repository()));
  awaitTask(holder.examOverallPerformance(QString(), QString()));
  const auto& rows = std::get<ExamPerformanceInitial>(holder.state()).overallPerformance.subjects;
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.front().percentage, 25);
}

// One paper's figure where a single exam is shown: the result page's subject row and the paper's
// score are the exact integer share cut toward zero (29 of 50 is 58; in double precision it was 57).
struct ShareCase {
  const char* name;
  int right;
  int questions;
  int percent;
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class OneShareTest : public ExamStateTest, public ::testing::WithParamInterface<ShareCase> {};

INSTANTIATE_TEST_SUITE_P(Shares, OneShareTest,
                         ::testing::Values(ShareCase{"TwentyNineOfFifty", 29, 50, 58}, ShareCase{"OneThird", 1, 3, 33},
                                           ShareCase{"TwoThirds", 2, 3, 66}, ShareCase{"SevenNinths", 7, 9, 77},
                                           ShareCase{"NoQuestions", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three ways to one number: the helper itself, the result page on a row read back from the
// database, and the paper's score. The paper has a single subject, so its share and the paper's
// are the same.
TEST_P(OneShareTest, TheResultPageAndThePaperShowTheSameFigure) {
  const ShareCase& c = GetParam();
  EXPECT_EQ(percentOf(c.right, c.questions), c.percent);
  const qint64 id = logDirect(seedSummary(QStringLiteral("custom"), {{2, c.right, c.questions}}));
  const ExamLogEntity log = awaitTask(store()->getExamLog(id));
  ASSERT_EQ(log.subjectLogs.size(), 1);
  EXPECT_EQ(ExamPerformancePage::subjectPercentage(log.subjectLogs.front()), c.percent);
  EXPECT_EQ(getScore({{c.right, c.questions}}, false).percentage, c.percent);
}

// The performance page over the log: each simulator's average is its exact share floored, the
// overall average is the mean of the averages above 0 as they are, floored once; the chart gives
// each exam's share unrounded, and a subject's bar is rounded to the nearest whole, halves away
// from zero.
struct Logged {
  const char* simulator;
  QList<SeedSubject> subjects;
};
struct FiguresCase {
  const char* name;
  QList<Logged> logs;
  // custom, JAMB, WAEC, NECO, challenge, overall
  std::array<int, 6> averages;
  // One entry per log, in the order logged.
  QList<double> chart;
  // One entry per subject, over all the logs together.
  QList<SubjectPercentage> bars;
};
void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

class PerformanceFiguresTest : public ExamStateTest, public ::testing::WithParamInterface<FiguresCase> {};

// Some cases tell close rules apart. 627 of 1000 is 62 as an average, 62.7 on the chart and 63 as
// a bar. The mean of 50.9 and 71.9 is 61.4, so 61, where the floored 50 and 71 would give 60. 3 of
// 400 shows as 0 but counts as 0.75: (0.75 + 80) / 2 is cut to 40, not the 80 left without it. For
// JAMB the scores 250 and 261 give 64, where the exact 63.875 would be cut to 63.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerformanceFiguresTest,
    ::testing::Values(
        FiguresCase{"NoLogs", {}, {0, 0, 0, 0, 0, 0}, {}, {}},
        FiguresCase{"OneSimulator", {{"waec", {{2, 627, 1000}}}}, {0, 0, 62, 0, 0, 62}, {62.7}, {{2, 63}}},
        FiguresCase{"TwentyNineOfFifty", {{"custom", {{2, 29, 50}}}}, {58, 0, 0, 0, 0, 58}, {58.0}, {{2, 58}}},
        FiguresCase{"TheMeanBeforeFlooring",
                    {{"waec", {{2, 509, 1000}}}, {"neco", {{3, 719, 1000}}}},
                    {0, 0, 50, 71, 0, 61},
                    {50.9, 71.9},
                    {{2, 51}, {3, 72}}},
        FiguresCase{"ASmallAverageStaysInTheMean",
                    {{"custom", {{2, 3, 400}}}, {"waec", {{3, 80, 100}}}},
                    {0, 0, 80, 0, 0, 40},
                    {0.75, 80.0},
                    {{2, 1}, {3, 80}}},
        FiguresCase{"ASubjectTwiceHalfGoesUp",
                    {{"custom", {{2, 10, 20}}}, {"custom", {{2, 15, 20}}}},
                    {62, 0, 0, 0, 0, 62},
                    {50.0, 75.0},
                    {{2, 63}}},
        FiguresCase{"TwoOfThree", {{"challenge", {{2, 2, 3}}}}, {0, 0, 0, 0, 66, 66}, {200.0 / 3}, {{2, 67}}},
        FiguresCase{"OnlyTheoryQuestions", {{"custom", {{2, 0, 10, 10}}}}, {0, 0, 0, 0, 0, 0}, {0.0}, {{2, 0}}},
        FiguresCase{"TheJambAverageFromItsScores",
                    {{"jamb", {{2, 50, 100}, {3, 100, 100}, {4, 50, 50}}},
                     {"jamb", {{2, 61, 100}, {3, 100, 100}, {4, 100, 100}}}},
                    {0, 64, 0, 0, 0, 64},
                    {80.0, 87.0},
                    {{2, 56}, {3, 100}, {4, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The averages and the chart come from the exam holder, the bars from a second holder over the
// same log, so the two must agree on what was logged without sharing state.
TEST_P(PerformanceFiguresTest, EachFigureFollowsItsRule) {
  const FiguresCase& c = GetParam();
  for (const Logged& log : c.logs) logDirect(seedSummary(QString::fromLatin1(log.simulator), log.subjects));

  awaitTask(cubit().examPerformance());
  const ExamPerformance shown = std::get<ExamPerformanceLoaded>(cubit().state()).performance;
  EXPECT_EQ((std::array<int, 6>{shown.customAverage, shown.jambAverage, shown.waecAverage, shown.necoAverage,
                                shown.challengeAverage, shown.overallAverage}),
            c.averages);
  // Fatal, since the loop below reads the shown points by the expected count.
  ASSERT_EQ(shown.chartPoints.size(), c.chart.size());
  for (qsizetype i = 0; i < c.chart.size(); ++i) {
    EXPECT_DOUBLE_EQ(shown.chartPoints.at(i).number, double(i + 1));
    EXPECT_DOUBLE_EQ(shown.chartPoints.at(i).percentageScore, c.chart.at(i)) << "exam " << i + 1;
  }

  ExamPerformanceCubit holder(std::make_shared<GetOverallPerformanceLog>(repository()));
  awaitTask(holder.examOverallPerformance(QString(), QString()));
  EXPECT_EQ(std::get<ExamPerformanceInitial>(holder.state()).overallPerformance.subjects, c.bars);
}

}  // namespace exam_state_performance_test
