#pragma once

#include <QCoroTask>
#include <optional>

#include "core/error/failure.h"
#include "features/customization/domain/entities/app_customization.h"

// The app customisation as results; a failure's message is never shown.
class AppCustomizationRepository {
 public:
  virtual ~AppCustomizationRepository() = default;

  // The stored copy (none before the first store); when online it also refreshes the stored
  // copy in the background, which the next call then returns.
  virtual QCoro::Task<Result<std::optional<AppCustomization>>> getCustomization() = 0;
  // Stores the customisation and gives it back.
  virtual QCoro::Task<Result<AppCustomization>> setCustomization(AppCustomization customization) = 0;
  // Fetches the service's copy and stores it; never raises, a failure keeps the stored copy.
  virtual QCoro::Task<> updateRemoteCustomization() = 0;
};
