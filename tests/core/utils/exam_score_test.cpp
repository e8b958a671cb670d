// Grade bands, the JAMB score with its colour and percentage, and a subject's exam layout.
#include "core/utils/exam_score.h"

#include <gtest/gtest.h>

namespace exam_score_test {

// Pins the arithmetic and colours of exam results to exact numbers. Each subject is scaled to 100
// and cut to an integer, the cut scores are added, and the total decides the colour; the
// percentage is the total shared among the subjects that have a maximum above 0. Grade bands work
// on a percentage alone. The last test covers a separate path, the exam layout read from a
// subject's JSON text, with a default for each number that cannot be read.
TEST(ExamScoreTest, GradeBands) {
  struct Row {
    int percentage;
    QString grade;
    QRgb color;
  };
  // Each band is tested at its lowest value and the next one at its highest, such as 75 and 74, so
  // a boundary moved by one shows up. Percentages outside 0 to 100 land in the fail band, 101 as
  // well as -5.
  const std::vector<Row> rows{
      {100, "A1 - Excellent", 0xFF4CAF50}, {75, "A1 - Excellent", 0xFF4CAF50}, {74, "B2 - Very Good", 0xFF8BC34A},
      {70, "B2 - Very Good", 0xFF8BC34A},  {69, "B3 - Good", 0xFF009688},      {65, "B3 - Good", 0xFF009688},
      {64, "C4 - Credit", 0xFF2196F3},     {60, "C4 - Credit", 0xFF2196F3},    {59, "C5 - Credit", 0xFF448AFF},
      {55, "C5 - Credit", 0xFF448AFF},     {54, "C6 - Credit", 0xFF3F51B5},    {50, "C6 - Credit", 0xFF3F51B5},
      {49, "D7 - Pass", 0xFFFF9800},       {45, "D7 - Pass", 0xFFFF9800},      {44, "E8 - Pass", 0xFFFF5722},
      {40, "E8 - Pass", 0xFFFF5722},       {39, "F9 - Fail", 0xFFF44336},      {0, "F9 - Fail", 0xFFF44336},
      {101, "F9 - Fail", 0xFFF44336},      {-5, "F9 - Fail", 0xFFF44336},
  };
  for (const Row& row : rows) {
    const ExamGradeResult result = getExamGrade(row.percentage);
    EXPECT_EQ(result.grade, row.grade) << row.percentage;
    // rgba() includes the alpha byte, so the leading FF of each expected colour is checked too.
    EXPECT_EQ(result.color.rgba(), row.color) << row.percentage;
  }
}

TEST(ExamScoreTest, JambScoreOfFourSubjects) {
  const QList<SubjectScore> scores{{30, 40}, {25, 40}, {20, 40}, {35, 40}};
  // The cut comes before the sum: 62.5 and 87.5 become 62 and 87, which makes 274. Adding first
  // would give 275.
  EXPECT_EQ(calculateJambScore(scores), 75 + 62 + 50 + 87);
  const ExamScore result = getScore(scores, true);
  EXPECT_EQ(result.score, 274);
  EXPECT_EQ(result.percentage, 69);  // 68.5 rounded half away from zero
  EXPECT_EQ(result.color.rgba(), 0xFF58BD5Cu);
}

// Exact integer arithmetic, as the exam log's score: a fraction that a double cannot hold exactly
// (0.29, 0.57, 0.58) is not cut one below.
TEST(ExamScoreTest, EachSubjectIsCutWithExactIntegerArithmetic) {
  struct Row {
    SubjectScore subject;
    int score;
  };
  // In doubles, 0.29 * 100 comes out just under 29 and would be cut to 28; 29 * 100 / 100 in
  // integers stays 29. Two of three is 200 / 3 = 66, cut and not rounded to 67.
  const Row rows[] = {{{29, 100}, 29}, {{57, 100}, 57}, {{58, 100}, 58}, {{1, 3}, 33},
                      {{2, 3}, 66},    {{40, 40}, 100}, {{0, 7}, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.subject.raw) + " of " + std::to_string(row.subject.max));
    EXPECT_EQ(calculateJambScore({row.subject}), row.score);
    EXPECT_EQ(getScore({row.subject}, false).score, row.score);
  }
}

TEST(ExamScoreTest, ColourBandsOfTheScore) {
  struct Row {
    int raw;
    QRgb color;
  };
  // One subject of 100 questions per 100 points: raws add up to the score.
  const std::vector<Row> rows{{159, 0xFFFF4B3E}, {160, 0xFFFF5722}, {199, 0xFFFF5722},
                              {200, 0xFF58BD5C}, {299, 0xFF58BD5C}, {300, 0xFF34A938}};
  for (const Row& row : rows) {
    // The first subject gives 100 and the second the rest: 159 becomes 100 + 59. For 299 the
    // second has 199 of 100, so these rows also need a subject's score not to be capped at 100.
    const QList<SubjectScore> scores{{100, 100}, {row.raw - 100, 100}};
    const ExamScore result = getScore(scores, true);
    EXPECT_EQ(result.score, row.raw);
    EXPECT_EQ(result.color.rgba(), row.color) << row.raw;
  }
}

TEST(ExamScoreTest, NonJambPercentages) {
  const ExamScore empty = getScore({}, false);
  // An empty list must not lead to a division by zero; it gives zeros and the colour of the lowest
  // band.
  EXPECT_EQ(empty, (ExamScore{0, 0, QColor::fromRgba(0xFFFF4B3E)}));
  // The subject with max 0 is dropped from the score and from the divisor: 7 of 10 is 70 %.
  const ExamScore dropped = getScore({{50, 100}, {0, 0}}, false);
  EXPECT_EQ(dropped.score, 50);
  // Counting the dropped subject would halve this to 25.
  EXPECT_EQ(dropped.percentage, 50);
  EXPECT_EQ(getScore({{7, 10}, {0, 0}}, false).percentage, 70);
  EXPECT_EQ(getScore({{0, 0}, {7, 10}, {0, 0}}, false).percentage, 70);
  const ExamScore full = getScore({{40, 40}}, false);
  EXPECT_EQ(full.percentage, 100);
  // Only subjects with max 0, as JAMB: score 0, percentage 0.
  EXPECT_EQ(getScore({{0, 0}}, true).percentage, 0);
}

TEST(ExamScoreTest, SubjectMetaFromTheSimulatorsText) {
  const QString waec = R"({"theoryNo":"6","objNo":"50","duration":"60","practiceDuration":"15",
                          "practiceObjNo":"25","practiceTheoryNo":"3"})";
  const QString neco = R"({"theoryNo":"4","objNo":"60","duration":"45","practiceDuration":"12",
                          "practiceObjNo":"30","practiceTheoryNo":"2"})";
  SubjectDetails details;
  details.waecMeta = waec;
  details.necoMeta = neco;
  const Subject subject(1, "Mathematics", "mathematics", "Maths", details);

  // The expected fields run theory, objective and duration, then the same three for practice,
  // which is not the key order of the JSON. The JSON holds its numbers as strings.
  EXPECT_EQ(getSubjectMetaDataJson(subject, Simulator::waec), (SubjectMeta{6, 50, 60, 3, 25, 15}));
  EXPECT_EQ(getSubjectMetaDataJson(subject, Simulator::neco), (SubjectMeta{4, 60, 45, 2, 30, 12}));
  // For jamb the layout comes from necoMeta, hence the same six numbers as for neco.
  EXPECT_EQ(getSubjectMetaDataJson(subject, Simulator::jamb), (SubjectMeta{4, 60, 45, 2, 30, 12}));

  const SubjectMeta defaults{5, 40, 35, 15, 20, 10};
  EXPECT_EQ(getSubjectMetaDataJson(Subject(1, "", "", ""), Simulator::waec), defaults);

  // Unreadable metadata: the defaults, key by key.
  SubjectDetails broken;
  broken.waecMeta = "not json";
  broken.necoMeta = R"({"objNo":"x","duration":"90"})";
  const Subject odd(2, "", "", "", broken);
  EXPECT_EQ(getSubjectMetaDataJson(odd, Simulator::waec), defaults);
  // Only the duration is readable, so 90 replaces 35; "x" leaves the objective count at 40, and
  // the absent keys keep their defaults too.
  EXPECT_EQ(getSubjectMetaDataJson(odd, Simulator::neco), (SubjectMeta{5, 40, 90, 15, 20, 10}));
}

}  // namespace exam_score_test
