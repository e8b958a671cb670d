#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "features/system_user/domain/entities/system_user_entity.h"

// One subject of a finished exam: its questions and how they went.
struct ExamSubjectLogEntity {
  qint64 subjectId = 0;
  QString questions;  // question ids, "," separated; the theory questions close the list
  qint64 totalQuestions = 0;
  qint64 numAttempted = 0;
  qint64 correctNum = 0;
  qint64 totalTheoryNum = 0;
};

// One finished exam as read back from the exam log, with its subjects, its system user and the
// challenge points. Scores are derived from the subjects by the pages, so the row's score
// columns are not kept.
struct ExamLogEntity {
  qint64 id = 0;
  QString questions;  // question ids, "," separated
  QString answers;    // one item per question: the letter, "-" unanswered, "." theory
  QString subjects;   // subject ids, "," separated
  qint64 correctNum = 0;
  QString mode;
  qint64 totalNum = 0;
  qint64 duration = 0;  // seconds
  QDateTime examDate;
  QDateTime startTime;
  QDateTime endTime;
  QString simulator;
  QString questionTimeSpent;  // seconds per question, "," separated; empty when none were kept
  std::optional<bool> isSubmittedOnline;
  qint64 totalTheoryNum = 0;
  QList<ExamSubjectLogEntity> subjectLogs;
  std::optional<SystemUserEntity> user;
  double kelvoraPoints = 0;
};
