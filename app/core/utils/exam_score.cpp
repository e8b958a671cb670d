#include "core/utils/exam_score.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/theme/app_theme.h"

namespace {

struct GradeBand {
  int from;
  int to;
  const char* grade;
  QColor ThemeRoles::*color;
};

constexpr GradeBand kBands[] = {
    {75, 100, "A1 - Excellent", &ThemeRoles::gradeA1}, {70, 74, "B2 - Very Good", &ThemeRoles::gradeB2},
    {65, 69, "B3 - Good", &ThemeRoles::gradeB3},       {60, 64, "C4 - Credit", &ThemeRoles::gradeC4},
    {55, 59, "C5 - Credit", &ThemeRoles::gradeC5},     {50, 54, "C6 - Credit", &ThemeRoles::gradeC6},
    {45, 49, "D7 - Pass", &ThemeRoles::gradeD7},       {40, 44, "E8 - Pass", &ThemeRoles::gradeE8},
};

// A decimal text (or a whole number) under the key, else the fallback.
int readCount(const nlohmann::ordered_json& object, const char* key, int fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_number_integer()) return it->get<int>();
  if (!it->is_string()) return fallback;
  bool ok = false;
  const int value = QString::fromStdString(it->get<std::string>()).trimmed().toInt(&ok);
  return ok ? value : fallback;
}

}  // namespace

QColor jambScoreColor(int score) {
  const ThemeRoles& roles = AppTheme::roles(false);
  if (score < 160) return roles.jambScoreLow;
  if (score < 200) return roles.jambScoreFair;
  if (score < 300) return roles.jambScoreGood;
  return roles.jambScoreHigh;
}

ExamGradeResult getExamGrade(int percentage) {
  for (const GradeBand& band : kBands) {
    if (percentage >= band.from && percentage <= band.to)
      return {QString::fromUtf8(band.grade), AppTheme::roles(false).*band.color};
  }
  return {QStringLiteral("F9 - Fail"), AppTheme::roles(false).gradeF9};
}

int percentOf(qint64 right, qint64 questions) {
  if (questions <= 0) return 0;
  // C++ division cuts toward zero, as the rule says.
  return static_cast<int>(right * 100 / questions);
}

int percentRoundedOf(qint64 right, qint64 questions) {
  if (questions <= 0) return 0;
  // (200 r + q) / 2q is r / q x 100 plus a half, cut: halves go up, away from zero for shares of 0 or more.
  const qint64 twice = 200 * right + (right < 0 ? -questions : questions);
  return static_cast<int>(twice / (2 * questions));
}

double percentShareOf(qint64 right, qint64 questions) {
  if (questions <= 0) return 0;
  // Both counts are exact in a double, and one division rounds once: a whole share stays whole.
  return double(right * 100) / double(questions);
}

int calculateJambScore(const QList<SubjectScore>& scores) {
  int total = 0;
  for (const SubjectScore& s : scores) total += percentOf(s.raw, s.max);
  return total;
}

ExamScore getScore(const QList<SubjectScore>& scores, bool isJamb) {
  QList<SubjectScore> counted;
  std::copy_if(scores.begin(), scores.end(), std::back_inserter(counted),
               [](const SubjectScore& s) { return s.max != 0; });
  const int score = calculateJambScore(counted);

  double percentage = 0;
  if (isJamb) {
    percentage = score / 400.0 * 100.0;
  } else if (!counted.isEmpty()) {
    // Of the subjects that had questions: one without any would halve a full paper's result.
    percentage = score / (double(counted.size()) * 100.0) * 100.0;
  }
  if (!std::isfinite(percentage)) percentage = 0;
  percentage = std::clamp(percentage, 0.0, 100.0);
  return ExamScore{score, static_cast<int>(std::round(percentage)), jambScoreColor(score)};
}

SubjectMeta getSubjectMetaDataJson(const Subject& subject, Simulator simulator) {
  const std::optional<QString>& text = simulator == Simulator::waec ? subject.waecMeta() : subject.necoMeta();
  const SubjectMeta defaults;
  if (!text) return defaults;
  const auto object = nlohmann::ordered_json::parse(text->toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return defaults;
  return SubjectMeta{readCount(object, "theoryNo", defaults.theoryNo),
                     readCount(object, "objNo", defaults.objNo),
                     readCount(object, "duration", defaults.duration),
                     readCount(object, "practiceTheoryNo", defaults.practiceTheoryNo),
                     readCount(object, "practiceObjNo", defaults.practiceObjNo),
                     readCount(object, "practiceDuration", defaults.practiceDuration)};
}
