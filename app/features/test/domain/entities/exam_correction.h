#pragma once

#include <QList>

#include "features/test/domain/entities/exam_log_entity.h"
#include "features/test/domain/entities/questions_by_subject.h"

// One finished exam for the correction pages: its log (without subject rows), its questions per
// subject in the order they were sat, and its subject ids.
struct ExamCorrection {
  ExamLogEntity examLog;
  QuestionsBySubject questions;  // a subject without questions holds one placeholder
  QList<qint64> subjects;
};
