#pragma once

#include <QList>

// One point of the performance line chart: the log's 1-based position and its percentage.
struct LineChartPoint {
  double number = 0;
  double percentageScore = 0;

  bool operator==(const LineChartPoint&) const = default;
};

// The performance summary over the exam log (of one system user or of all).
struct ExamPerformance {
  int overallAverage = 0;
  int jambAverage = 0;  // percentage of the average 400-point JAMB score
  int customAverage = 0;
  int necoAverage = 0;
  int waecAverage = 0;
  int challengeAverage = 0;
  int totalExams = 0;
  int jambExams = 0;
  int necoExams = 0;
  int waecExams = 0;
  int challengeExams = 0;
  int customExams = 0;
  QList<LineChartPoint> chartPoints;
  int jambAverageScore = 0;

  bool operator==(const ExamPerformance&) const = default;
};

// One subject's share of correct answers over its objective questions.
struct SubjectPercentage {
  qint64 subjectId = 0;
  int percentage = 0;

  bool operator==(const SubjectPercentage&) const = default;
};

// The per-subject percentages of the overall performance view.
struct OverallPerformance {
  QList<SubjectPercentage> subjects;

  static OverallPerformance empty() { return {}; }
  bool operator==(const OverallPerformance&) const = default;
};

// The average 400-point JAMB score and its percentage, both rounded.
struct JambAverageResult {
  int averageScore = 0;
  int averagePercentage = 0;

  bool operator==(const JambAverageResult&) const = default;
};
