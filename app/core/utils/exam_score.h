#pragma once

// Exam grades and scores with their colours, and the WAEC/NECO exam layout of a subject.

#include <QColor>
#include <QList>
#include <QString>

#include "core/common/entities/subject.h"
#include "core/utils/enums.h"

// The WAEC-style grade of a percentage.
struct ExamGradeResult {
  QString grade;  // "B3 - Good"
  QColor color;   // a standard Material colour

  bool operator==(const ExamGradeResult&) const = default;
};

// One subject's result: correct answers and questions asked.
struct SubjectScore {
  int raw = 0;
  int max = 0;
};

// A whole exam's score with its percentage (0 to 100) and colour.
struct ExamScore {
  int score = 0;
  int percentage = 0;
  QColor color;

  bool operator==(const ExamScore&) const = default;
};

// The exam layout of one subject in the WAEC or NECO simulator.
struct SubjectMeta {
  int theoryNo = 5;
  int objNo = 40;
  int duration = 35;  // minutes
  int practiceTheoryNo = 15;
  int practiceObjNo = 20;
  int practiceDuration = 10;

  bool operator==(const SubjectMeta&) const = default;
};

// The colour of a 400-point JAMB score's band: below 160, 160 to 199, 200 to 299, 300 or more.
QColor jambScoreColor(int score);

// "A1 - Excellent" (75 to 100) down to "E8 - Pass" (40 to 44); anything else "F9 - Fail".
ExamGradeResult getExamGrade(int percentage);

// Every percentage a student is shown: `right` out of `questions` in exact integer arithmetic, cut
// toward zero (29 of 50 is 58; a quotient taken first in double precision gave 57.999… and 57).
// 0 without questions.
int percentOf(qint64 right, qint64 questions);
// `right` out of `questions` in percent, in exact integer arithmetic, to the nearest whole number
// with halves away from zero (2 of 3 is 67, 25 of 40 is 63): a subject's bar over several exams.
// 0 without questions.
int percentRoundedOf(qint64 right, qint64 questions);
// `right` out of `questions` in percent as a real number, a whole share exact (29 of 50 is 58.0):
// one division of the two exact counts, never a quotient scaled afterwards. 0 without questions.
double percentShareOf(qint64 right, qint64 questions);

// The sum over subjects of raw / max x 100, each cut toward zero. No subject may have max 0.
int calculateJambScore(const QList<SubjectScore>& scores);

// Subjects with max 0 dropped, then the JAMB-style score, its colour band and the percentage:
// of 400 for JAMB, else of 100 per subject that had questions, rounded half away from zero and
// clamped to 0..100.
ExamScore getScore(const QList<SubjectScore>& scores, bool isJamb);

// The subject's WAEC metadata for `waec`, its NECO metadata for every other simulator, read as
// a JSON object of decimal texts. Absent metadata gives the defaults of SubjectMeta; so does
// metadata that is no JSON object, and a key that is missing or not a whole number keeps its
// default, so set-up views always get a usable layout.
SubjectMeta getSubjectMetaDataJson(const Subject& subject, Simulator simulator);
