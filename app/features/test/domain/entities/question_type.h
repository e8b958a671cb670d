#pragma once

#include <QList>
#include <QString>

// A question source of a custom test: its label and the exam-body code the draw filters on.
struct QuestionType {
  QString label;
  QString code;

  bool operator==(const QuestionType&) const = default;

  // The five sources the custom set-up offers, in the order shown.
  static const QList<QuestionType>& all() {
    static const QList<QuestionType> types{
        {QStringLiteral("All"), QString()},
        {QStringLiteral("Post UTME Only"), QStringLiteral("post_utme")},
        {QStringLiteral("JAMB Only"), QStringLiteral("jamb")},
        {QStringLiteral("WAEC Only"), QStringLiteral("waec")},
        {QStringLiteral("NECO Only"), QStringLiteral("neco")},
    };
    return types;
  }
};
