#pragma once

#include "features/study/data/datasources/brochure_syllabus_remote_data_source.h"

// Plain GETs without a token; the reply's envelope decides, not the HTTP status.
class BrochureSyllabusRemoteDataSourceImpl : public BrochureSyllabusRemoteDataSource {
 public:
  QCoro::Task<Brochure> getBrochure() override;
  QCoro::Task<QString> getBrochureDetail(QString categorySlug, qint64 facultyId, qint64 courseId) override;
  QCoro::Task<QString> getSyllabusDetail(ExamType examType, qint64 subjectId) override;
};
