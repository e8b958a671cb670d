#pragma once

#include <memory>

#include "core/network/connection_checker.h"
#include "features/study/data/datasources/brochure_syllabus_local_datasource.h"
#include "features/study/data/datasources/brochure_syllabus_remote_data_source.h"
#include "features/study/domain/repositories/brochure_syllabus_repository.h"

// Online: the service, with the brochure and each course page copied to the cache behind the
// caller's back (a failed copy is only logged). Offline: the cache.
class BrochureSyllabusRepositoryImpl : public BrochureSyllabusRepository {
 public:
  BrochureSyllabusRepositoryImpl(std::shared_ptr<BrochureSyllabusRemoteDataSource> remote,
                                 std::shared_ptr<BrochureSyllabusLocalDatasource> local,
                                 std::shared_ptr<ConnectionChecker> connectionChecker)
      : remote_(std::move(remote)), local_(std::move(local)), connectionChecker_(std::move(connectionChecker)) {}

  QCoro::Task<Result<Brochure>> getBrochure() override;
  QCoro::Task<Result<QString>> getBrochureDetail(QString categorySlug, qint64 facultyId, qint64 courseId) override;
  QCoro::Task<Result<QString>> getSyllabusDetail(ExamType examType, qint64 subjectId) override;

 private:
  std::shared_ptr<BrochureSyllabusRemoteDataSource> remote_;
  std::shared_ptr<BrochureSyllabusLocalDatasource> local_;
  std::shared_ptr<ConnectionChecker> connectionChecker_;
};
