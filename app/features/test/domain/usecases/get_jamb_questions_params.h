#pragma once

#include <QList>
#include <QString>

#include "core/common/entities/subject.h"
#include "core/utils/enums.h"

// The request of a JAMB, challenge or custom draw.
struct GetJambQuestionsParams {
  QList<Subject> subjects;  // in exam order; a custom subject carries its own question count
  int totalQuestions = 0;   // of the whole exam; 0 for custom, whose subjects bring their counts
  int englishQuestions = 0;
  qint64 englishId = 2;
  QString examBody;  // "jamb", or a custom test's source code ("", "post_utme", "jamb", "waec", "neco")
  bool isNovel = false;
  bool isComprehension = false;
  Simulator simulator = Simulator::jamb;
  QList<int> examYears;  // in the order picked; empty means every year

  bool operator==(const GetJambQuestionsParams&) const = default;
};
