/*
 * Declares the repository that serves study materials straight from the remote source.
 */
#pragma once

#include <memory>

#include "features/store/data/datasources/store_materials_remote_data_source.h"
#include "features/store/domain/repositories/store_material_repository.h"

// Passes the calls on without a connectivity test; a ServerException becomes a Failure.
class StoreMaterialRepositoryImpl : public StoreMaterialRepository {
 public:
  // The source must not be null, as both calls use it without a test. It is shared, so other
  // owners may hold it too.
  explicit StoreMaterialRepositoryImpl(std::shared_ptr<StoreMaterialsRemoteDataSource> remote)
      : remote_(std::move(remote)) {}

  QCoro::Task<Result<MaterialData>> getMaterials(QString categoryId, QString course, QString school, int page,
                                                 QString keyword) override;
  QCoro::Task<Result<MaterialData>> getPostUTME(int page, QString keyword, QString school) override;

 private:
  // The one member, set at construction and not replaced by the calls.
  std::shared_ptr<StoreMaterialsRemoteDataSource> remote_;
};
