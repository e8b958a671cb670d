#pragma once

#include <QString>
#include <QtGlobal>

#include "core/utils/enums.h"

// Which course page to load: the category slug, the faculty and the course.
struct BrochureDetailsParams {
  QString categorySlug;
  qint64 facultyId = 0;
  qint64 courseId = 0;

  bool operator==(const BrochureDetailsParams&) const = default;
};

// Which syllabus to load: the subject and the examination.
struct SyllabusDetailsParams {
  qint64 subjectId = 0;
  ExamType examType = ExamType::waec;

  bool operator==(const SyllabusDetailsParams&) const = default;
};
