#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/customization/domain/usecases/get_app_customization.h"
#include "features/customization/domain/usecases/set_app_customization.h"

// The customisation readers use (none: nothing is switched off and readers keep their own
// texts) and whether a load is under way. Equal when both hold the same object and flag.
struct AppCustomizationInitial {
  std::shared_ptr<const AppCustomization> customization;
  bool loading = false;

  bool operator==(const AppCustomizationInitial&) const = default;
};

using AppCustomizationState = std::variant<AppCustomizationInitial>;

// The app-wide holder of the service's customisation; publishes a state only when it differs.
class AppCustomizationCubit : public Cubit<AppCustomizationState> {
 public:
  AppCustomizationCubit(std::shared_ptr<GetAppCustomization> getAppCustomization,
                        std::shared_ptr<SetAppCustomization> setAppCustomization);

  // (none, loading), then the stored copy or none, not loading; a failure gives (none, not
  // loading). What the background fetch stores is published by the next load.
  QCoro::Task<> getCustomization();
  // Stores the customisation and publishes it; a failed store publishes nothing.
  QCoro::Task<> setCustomization(AppCustomization customization);

 private:
  std::shared_ptr<GetAppCustomization> getAppCustomization_;
  std::shared_ptr<SetAppCustomization> setAppCustomization_;
};

// The switched-off feature ids for isFeatureDisabled; none while no customisation is held.
std::optional<QList<int>> disabledFeatures(const AppCustomizationState& state);
