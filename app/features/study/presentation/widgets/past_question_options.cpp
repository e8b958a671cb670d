/*
 * Holds the two fixed filter lists and finds a label by its value. Each list is built on first use
 * and then kept, so the returned reference stays valid while the program runs.
 */
#include "features/study/presentation/widgets/past_question_options.h"

const QList<QuestionType>& pastQuestionTypeOptions() {
  static const QList<QuestionType> options{
      {QStringLiteral("All"), QString()},
      {QStringLiteral("Objective"), QStringLiteral("obj")},
      {QStringLiteral("Theory"), QStringLiteral("theory")},
      {QStringLiteral("Practical"), QStringLiteral("practical")},
  };
  return options;
}

const QList<QuestionType>& pastExamTypeOptions() {
  static const QList<QuestionType> options{
      {QStringLiteral("All"), QString()},
      {QStringLiteral("JAMB"), QStringLiteral("jamb")},
      {QStringLiteral("WAEC "), QStringLiteral("waec")},
      {QStringLiteral("NECO"), QStringLiteral("neco")},
  };
  return options;
}

// An unknown value falls back to the first entry, so "All" has to stay first and the list must not
// be empty: "obj" gives "Objective", "xyz" gives "All".
QString pastOptionLabel(const QList<QuestionType>& options, const QString& value) {
  for (const QuestionType& option : options)
    if (option.code == value) return option.label;
  return options.front().label;
}
