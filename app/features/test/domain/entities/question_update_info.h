#pragma once

#include <QtGlobal>

// What the service holds beyond the local bank: new questions, changed questions and changed
// passages. The bank counts as up to date when their sum is below 1.
struct QuestionUpdateInfo {
  qint64 newQuestions = 0;
  qint64 updatedQuestions = 0;
  qint64 updatedRefs = 0;

  qint64 total() const { return newQuestions + updatedQuestions + updatedRefs; }
  bool operator==(const QuestionUpdateInfo&) const = default;
};
