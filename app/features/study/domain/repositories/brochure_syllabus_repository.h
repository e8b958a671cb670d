#pragma once

#include <QCoroTask>
#include <QString>

#include "core/error/failure.h"
#include "core/utils/enums.h"
#include "features/study/domain/entities/brochure.h"

// The brochure, its course pages and the syllabuses: from the service when online, else from
// the offline copy.
class BrochureSyllabusRepository {
 public:
  virtual ~BrochureSyllabusRepository() = default;
  virtual QCoro::Task<Result<Brochure>> getBrochure() = 0;
  virtual QCoro::Task<Result<QString>> getBrochureDetail(QString categorySlug, qint64 facultyId, qint64 courseId) = 0;
  virtual QCoro::Task<Result<QString>> getSyllabusDetail(ExamType examType, qint64 subjectId) = 0;
};
