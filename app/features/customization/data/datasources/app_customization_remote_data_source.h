#pragma once

#include <QCoroTask>

#include "features/customization/data/models/app_customization_model.h"

// The service's customisation; raises only ServerException.
class AppCustomizationRemoteDataSource {
 public:
  virtual ~AppCustomizationRemoteDataSource() = default;

  // The object under `data.custom_settings` of the start-up data.
  virtual QCoro::Task<AppCustomizationModel> getCustomization() = 0;
};

// Asks "/api/members/start_up_data" without a token: a refusal (status 0) fails with the
// service's message, every other error with "Opps, something went wrong".
class AppCustomizationRemoteDataSourceImpl : public AppCustomizationRemoteDataSource {
 public:
  QCoro::Task<AppCustomizationModel> getCustomization() override;
};
