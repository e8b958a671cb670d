#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>
#include <tuple>
#include <variant>

#include "core/customization/customization_view.h"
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
// It follows every copy written to the store (the start-up fetch, a sign-in), so the views change
// as soon as the service's copy arrives, not at the next load.
class AppCustomizationCubit : public Cubit<AppCustomizationState>, public CustomizationView {
 public:
  // Gates and the sidebar read the customisation through its core interface.
  using ProvidedAs = std::tuple<CustomizationView>;

  AppCustomizationCubit(std::shared_ptr<GetAppCustomization> getAppCustomization,
                        std::shared_ptr<SetAppCustomization> setAppCustomization);

  // (held, loading), then the stored copy, not loading; the copy held stays when none is stored or
  // the stored one cannot be read, so that no load drops what readers use. What the background
  // fetch stores is published once it is stored.
  QCoro::Task<> getCustomization();
  // Stores the customisation and publishes it; a failed store publishes nothing.
  QCoro::Task<> setCustomization(AppCustomization customization);

  std::optional<QList<int>> switchedOffFeatures() const override;
  std::optional<QString> customLogo() const override;
  StateNotifier& customizationChanges() override { return *this; }

 private:
  // The customisation readers use now; none while none is held.
  std::shared_ptr<const AppCustomization> held() const;
  // A copy written to the store: published unless the holder already shows the same contents.
  void follow(std::shared_ptr<const AppCustomization> stored);

  std::shared_ptr<GetAppCustomization> getAppCustomization_;
  std::shared_ptr<SetAppCustomization> setAppCustomization_;
  // The last copy written to the store and how many were written: a load that read the store
  // before a write publishes that write instead of its older copy.
  std::shared_ptr<const AppCustomization> lastStored_;
  int storedCount_ = 0;
};

// The switched-off feature ids for isFeatureDisabled; none while no customisation is held.
std::optional<QList<int>> disabledFeatures(const AppCustomizationState& state);
