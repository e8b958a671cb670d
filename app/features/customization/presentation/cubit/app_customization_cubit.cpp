#include "features/customization/presentation/cubit/app_customization_cubit.h"

#include <QPointer>
#include <utility>

#include "features/customization/domain/events/customization_stored.h"

namespace app_customization_cubit {

bool sameContents(const AppCustomization& a, const AppCustomization& b) {
  return a.appName == b.appName && a.companyName == b.companyName && a.about == b.about &&
         a.disabledFeatures == b.disabledFeatures && a.emails == b.emails && a.phones == b.phones &&
         a.website == b.website && a.appLogo == b.appLogo;
}

}  // namespace app_customization_cubit

AppCustomizationCubit::AppCustomizationCubit(std::shared_ptr<GetAppCustomization> getAppCustomization,
                                             std::shared_ptr<SetAppCustomization> setAppCustomization)
    : Cubit(AppCustomizationInitial{}),
      getAppCustomization_(std::move(getAppCustomization)),
      setAppCustomization_(std::move(setAppCustomization)) {
  connect(&CustomizationStored::instance(), &CustomizationStored::stored, this, &AppCustomizationCubit::follow);
}

void AppCustomizationCubit::follow(std::shared_ptr<const AppCustomization> stored) {
  if (!stored) return;
  lastStored_ = stored;
  ++storedCount_;
  const auto& current = std::get<AppCustomizationInitial>(state());
  if (current.customization && app_customization_cubit::sameContents(*current.customization, *stored)) return;
  // During a load the load's own end publishes this copy, so that "loading" ends once.
  if (current.loading) return;
  publish(AppCustomizationInitial{std::move(stored), false});
}

QCoro::Task<> AppCustomizationCubit::getCustomization() {
  QPointer<AppCustomizationCubit> self(this);
  auto usecase = getAppCustomization_;
  // The customisation held stays in force while a load runs: a page that reloads it (the test
  // page, the about page) must not switch the service's switched-off features back on, nor its
  // logo off, for as long as the load takes.
  publish(AppCustomizationInitial{held(), true});
  const int storedBefore = storedCount_;
  Result<std::optional<AppCustomization>> result = co_await usecase->call(NoParam{});
  if (!self) co_return;
  std::shared_ptr<const AppCustomization> customization;
  if (result && *result) customization = std::make_shared<const AppCustomization>(std::move(**result));
  if (storedCount_ != storedBefore) customization = lastStored_;
  // Nor does a load that finds no readable copy drop the one held: it was stored in this run.
  if (!customization) customization = held();
  // The same contents as held: the held object stays, so readers see no change.
  if (customization && held() && app_customization_cubit::sameContents(*customization, *held())) customization = held();
  publish(AppCustomizationInitial{std::move(customization), false});
}

QCoro::Task<> AppCustomizationCubit::setCustomization(AppCustomization customization) {
  QPointer<AppCustomizationCubit> self(this);
  auto usecase = setAppCustomization_;
  SetAppCustomizationParams params{std::move(customization)};
  Result<AppCustomization> result = co_await usecase->call(std::move(params));
  if (!self || !result) co_return;
  // The store's own notice may have published these contents already.
  const auto& current = std::get<AppCustomizationInitial>(state());
  if (current.customization && !current.loading &&
      app_customization_cubit::sameContents(*current.customization, *result))
    co_return;
  auto stored = std::make_shared<const AppCustomization>(std::move(*result));
  publish(AppCustomizationInitial{std::move(stored), false});
}

std::shared_ptr<const AppCustomization> AppCustomizationCubit::held() const {
  return std::get<AppCustomizationInitial>(state()).customization;
}

std::optional<QList<int>> disabledFeatures(const AppCustomizationState& state) {
  const auto& current = std::get<AppCustomizationInitial>(state);
  if (!current.customization) return std::nullopt;
  return current.customization->disabledFeatures;
}

std::optional<QList<int>> AppCustomizationCubit::switchedOffFeatures() const { return disabledFeatures(state()); }

std::optional<QString> AppCustomizationCubit::customLogo() const {
  const auto& current = std::get<AppCustomizationInitial>(state());
  if (!current.customization) return std::nullopt;
  return current.customization->appLogo;
}
