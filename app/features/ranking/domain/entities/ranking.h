#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One row of a leaderboard.
struct Ranking {
  QString username;
  // File name under the service's member storage; empty for no photo.
  QString photo;
  double points = 0;
  // Best JAMB score on the 400-point scale, as the service writes it.
  QString jambScore;
  qint64 timeAdv = 0;
  qint64 examCount = 0;
  qint64 id = 0;
  QString simulator;

  bool operator==(const Ranking&) const = default;
};

// The exam object inside a member's exam record.
struct Exam {
  qint64 id = 0;
  // "CBT" when the service names none.
  QString simulator;

  bool operator==(const Exam&) const = default;
};

// One exam record of a member.
struct ExamData {
  qint64 id = 0;
  QStringList subjects;
  // Unix seconds.
  qint64 examDate = 0;
  // Percentage as a decimal text.
  QString score;
  // 400-point JAMB score as a decimal text.
  QString jambScore;
  Exam exam;

  bool operator==(const ExamData&) const = default;
};

// A member's recent exams, in the order the service sent them.
struct ExamLogs {
  QList<ExamData> data;

  bool operator==(const ExamLogs&) const = default;
};
