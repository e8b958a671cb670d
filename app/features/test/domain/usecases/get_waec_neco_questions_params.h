#pragma once

#include <QList>

#include "core/common/entities/subject.h"
#include "core/utils/enums.h"
#include "features/test/domain/entities/exam_mode.h"

// The request of a WAEC or NECO draw. Only the subjects, the simulator and the mode's code decide
// it; each subject's counts come from its own metadata.
struct GetWaecNecoQuestionsParams {
  QList<Subject> subjects;
  int objNo = 5;
  int theoryNo = 5;
  Simulator simulator = Simulator::waec;
  ExamMode mode;

  bool operator==(const GetWaecNecoQuestionsParams&) const = default;
};
