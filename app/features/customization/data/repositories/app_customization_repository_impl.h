#pragma once

#include <memory>

#include "features/customization/data/datasources/app_customization_local_data_source.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/domain/repositories/app_customization_repository.h"

class ConnectionChecker;

// Serves the stored copy at once and, when online, starts a fetch that replaces it without
// waiting for it; every error of the local store becomes a Failure with an empty message.
class AppCustomizationRepositoryImpl : public AppCustomizationRepository {
 public:
  AppCustomizationRepositoryImpl(std::shared_ptr<AppCustomizationLocalDataSource> localDataSource,
                                 std::shared_ptr<AppCustomizationRemoteDataSource> remoteDataSource,
                                 std::shared_ptr<ConnectionChecker> connectionChecker);

  QCoro::Task<Result<std::optional<AppCustomization>>> getCustomization() override;
  QCoro::Task<Result<AppCustomization>> setCustomization(AppCustomization customization) override;
  QCoro::Task<> updateRemoteCustomization() override;

 private:
  std::shared_ptr<AppCustomizationLocalDataSource> localDataSource_;
  std::shared_ptr<AppCustomizationRemoteDataSource> remoteDataSource_;
  std::shared_ptr<ConnectionChecker> connectionChecker_;
};
