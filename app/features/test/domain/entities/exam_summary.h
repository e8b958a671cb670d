#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One subject's statistics of a scored exam.
struct SubjectStat {
  qint64 subjectId = 0;
  QString questions;       // the subject's question ids, "," separated; empty for a placeholder subject
  int totalQuestions = 0;  // theory included
  int numAttempted = 0;    // answered objective questions
  int correctNum = 0;
  int timeSpent = 0;  // always 0: times are kept per question
  int theoryNum = 0;

  bool operator==(const SubjectStat&) const = default;
};

// A scored exam as it is written to the exam log. "questions", "answers" and
// "questionTimeSpent" line up item for item.
struct ExamSummary {
  QString questions;
  QString answers;  // the lower-case letter, "-" unanswered objective, "." theory
  QString subjects;
  int correctNum = 0;
  int score = 0;      // percentage over every question, theory included
  int jambScore = 0;  // the same on the 400-point scale
  QString mode;
  int wrongNum = 0;
  int totalTheories = 0;
  int atteptedNum = 0;
  int timeSpent = 0;  // the allotted duration, seconds
  int duration = 0;   // seconds
  QDateTime examDate;
  QDateTime startTime;
  QDateTime endTime;
  int totalNum = 0;
  QList<SubjectStat> subjectsStat;
  QString simulator;
  QString questionTimeSpent;
  std::optional<qint64> systemUserId;

  bool operator==(const ExamSummary&) const = default;
};
