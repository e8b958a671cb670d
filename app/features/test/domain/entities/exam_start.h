#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/common/entities/subject.h"
#include "core/utils/enums.h"
#include "features/test/domain/entities/exam_mode.h"
#include "features/test/domain/entities/questions_by_subject.h"

// What the question state holder hands to the exam state holder to start an exam.
struct ExamStart {
  std::optional<int> duration;  // seconds
  QuestionsBySubject questions;
  QList<Subject> subjects;  // in the order of the keys of `questions`
  std::optional<int> currentQuestionNumber;
  qint64 currentSubjectId = 2;
  std::optional<qint64> startTime;  // seconds since the epoch
  std::optional<qint64> endTime;
  QString examType;
  Simulator currentSimulator = Simulator::jamb;
  std::optional<ExamMode> mode;
  QList<int> examYears;  // the years chosen for the exam
};
