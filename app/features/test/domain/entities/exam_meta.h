#pragma once

#include "core/common/entities/subject.h"
#include "core/utils/enums.h"
#include "core/utils/exam_score.h"

// The totals of a WAEC or NECO paper over its subjects: objective and theory questions, minutes.
struct ExamMeta {
  int objNo = 0;
  int theoryNo = 0;
  int duration = 0;

  bool operator==(const ExamMeta&) const = default;
};

// The subject's WAEC layout for waec, its NECO layout otherwise. Metadata that is absent or not
// usable gives the defaults, and so does a negative count or length in it, which would otherwise
// shorten a paper below nothing.
inline SubjectMeta examLayout(const Subject& subject, Simulator simulator) {
  SubjectMeta meta = getSubjectMetaDataJson(subject, simulator);
  const SubjectMeta defaults;
  auto keep = [](int& value, int fallback) {
    if (value < 0) value = fallback;
  };
  keep(meta.theoryNo, defaults.theoryNo);
  keep(meta.objNo, defaults.objNo);
  keep(meta.duration, defaults.duration);
  keep(meta.practiceTheoryNo, defaults.practiceTheoryNo);
  keep(meta.practiceObjNo, defaults.practiceObjNo);
  keep(meta.practiceDuration, defaults.practiceDuration);
  return meta;
}
