#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/common/dropdown/dropdown.h"

// The two kinds of community question: tied to one institution, or to one subject.
namespace question_kind {
inline const QString kSchoolBased = QStringLiteral("school_based");
inline const QString kAcademicBased = QStringLiteral("academic_based");
inline constexpr qint64 kSchoolBasedId = 1;
inline constexpr qint64 kAcademicBasedId = 2;

// The category id the service knows a kind by; any text but "academic_based" is school based.
inline qint64 categoryIdOf(const QString& type) { return type == kAcademicBased ? kAcademicBasedId : kSchoolBasedId; }
}  // namespace question_kind

// The longest question a member may ask, in characters, as for comments and answers: far below the
// service's bound on one text, so that the lists holding it stay readable.
inline constexpr int kMaxQuestionLength = 5000;

// One question of the community, as the lists and the similar-question search give it.
struct SchoolQuestion {
  // Also the id of the question's answer thread.
  qint64 questionId = 0;
  QString title;
  // Shown as the service sent it.
  QString datePosted;
  qint64 totalAnswers = 0;
  // The institution or subject the question is tied to; may be empty.
  QString itemTitle;
  // The full address of the asker's picture; empty when none.
  QString userImageUrl;
  QString displayName;

  bool operator==(const SchoolQuestion&) const = default;
};

// What a list request brings: its questions, and the filter lists that came with them (empty for
// the member's own list).
struct SqData {
  QList<SchoolQuestion> questions;
  QList<Category> categories;
  QList<Institution> institutions;

  bool operator==(const SqData&) const = default;
};

// What posting a question brings: the similar questions the service found (none: it was stored).
struct SqCreateData {
  QList<SchoolQuestion> foundItems;

  bool operator==(const SqCreateData&) const = default;
};
