#include "core/utils/exam_score.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

QColor argb(QRgb value) { return QColor::fromRgba(value); }

struct GradeBand {
  int from;
  int to;
  const char* grade;
  QRgb color;
};

// Material palette: shade 500 except blue accent (A200).
constexpr GradeBand kBands[] = {
    {75, 100, "A1 - Excellent", 0xFF4CAF50},  // green
    {70, 74, "B2 - Very Good", 0xFF8BC34A},   // light green
    {65, 69, "B3 - Good", 0xFF009688},        // teal
    {60, 64, "C4 - Credit", 0xFF2196F3},      // blue
    {55, 59, "C5 - Credit", 0xFF448AFF},      // blue accent
    {50, 54, "C6 - Credit", 0xFF3F51B5},      // indigo
    {45, 49, "D7 - Pass", 0xFFFF9800},        // orange
    {40, 44, "E8 - Pass", 0xFFFF5722},        // deep orange
};
constexpr QRgb kFailColor = 0xFFF44336;  // red

QColor scoreColor(int score) {
  if (score < 160) return argb(0xFFFF4B3E);
  if (score < 200) return argb(0xFFFF5722);
  if (score < 300) return argb(0xFF58BD5C);
  return argb(0xFF34A938);
}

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

ExamGradeResult getExamGrade(int percentage) {
  for (const GradeBand& band : kBands) {
    if (percentage >= band.from && percentage <= band.to) return {QString::fromUtf8(band.grade), argb(band.color)};
  }
  return {QStringLiteral("F9 - Fail"), argb(kFailColor)};
}

int calculateJambScore(const QList<SubjectScore>& scores) {
  int total = 0;
  for (const SubjectScore& s : scores) total += static_cast<int>(std::trunc(double(s.raw) / double(s.max) * 100.0));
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
  } else if (!scores.isEmpty()) {
    percentage = score / (double(scores.size()) * 100.0) * 100.0;
  }
  if (!std::isfinite(percentage)) percentage = 0;
  percentage = std::clamp(percentage, 0.0, 100.0);
  return ExamScore{score, static_cast<int>(std::round(percentage)), scoreColor(score)};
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
