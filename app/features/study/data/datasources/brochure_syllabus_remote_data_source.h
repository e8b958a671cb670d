#pragma once

#include <QCoroTask>
#include <QString>

#include "core/utils/enums.h"
#include "features/study/domain/entities/brochure.h"

// The service's brochure, course pages and syllabuses; every failure is a ServerException.
class BrochureSyllabusRemoteDataSource {
 public:
  virtual ~BrochureSyllabusRemoteDataSource() = default;
  virtual QCoro::Task<Brochure> getBrochure() = 0;
  virtual QCoro::Task<QString> getBrochureDetail(QString categorySlug, qint64 facultyId, qint64 courseId) = 0;
  virtual QCoro::Task<QString> getSyllabusDetail(ExamType examType, qint64 subjectId) = 0;
};
