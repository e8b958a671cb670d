#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/data/datasources/tables/exam_subject_log_table.h"
#include "features/system_user/data/models/system_user_model.h"

// One finished exam as read back from the exam log, with its subject rows, its system user and
// the challenge points. Scores are derived from the subject rows by the pages, so the row's score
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
  QList<ExamSubjectLogData> subjectLogs;
  std::optional<SystemUserModel> user;
  double kelvoraPoints = 0;
};
