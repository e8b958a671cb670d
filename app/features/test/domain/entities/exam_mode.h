#pragma once

#include <QString>
#include <optional>

// A test mode of an exam: its title, length in minutes, code ("p" practice, "f" full) and counts.
struct ExamMode {
  QString title;
  int duration = 0;  // minutes
  QString mode;
  int totalQuestions = 0;
  int englishQuestions = 0;
  std::optional<int> objNo;     // WAEC/NECO objective questions; absent until a mode is computed
  std::optional<int> theoryNo;  // WAEC/NECO theory questions

  bool operator==(const ExamMode&) const = default;

  static ExamMode jambPractice() { return {QStringLiteral("Practice Mode"), 35, QStringLiteral("p"), 50, 20, {}, {}}; }
  static ExamMode jambFull() { return {QStringLiteral("Full Test Mode"), 120, QStringLiteral("f"), 180, 60, {}, {}}; }
  // The WAEC/NECO mode before one is chosen, set on opening and after every subject change.
  static ExamMode waecNecoUnset() { return {QStringLiteral("Practice Mode"), 0, QStringLiteral("p"), 0, 0, {}, {}}; }
};
