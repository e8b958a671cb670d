#include "features/customization/presentation/cubit/app_customization_cubit.h"

#include <QPointer>
#include <utility>

AppCustomizationCubit::AppCustomizationCubit(std::shared_ptr<GetAppCustomization> getAppCustomization,
                                             std::shared_ptr<SetAppCustomization> setAppCustomization)
    : Cubit(AppCustomizationInitial{}),
      getAppCustomization_(std::move(getAppCustomization)),
      setAppCustomization_(std::move(setAppCustomization)) {}

QCoro::Task<> AppCustomizationCubit::getCustomization() {
  QPointer<AppCustomizationCubit> self(this);
  auto usecase = getAppCustomization_;
  // While a load runs no feature counts as switched off.
  publish(AppCustomizationInitial{nullptr, true});
  Result<std::optional<AppCustomization>> result = co_await usecase->call(NoParam{});
  if (!self) co_return;
  std::shared_ptr<const AppCustomization> customization;
  if (result && *result) customization = std::make_shared<const AppCustomization>(std::move(**result));
  publish(AppCustomizationInitial{std::move(customization), false});
}

QCoro::Task<> AppCustomizationCubit::setCustomization(AppCustomization customization) {
  QPointer<AppCustomizationCubit> self(this);
  auto usecase = setAppCustomization_;
  SetAppCustomizationParams params{std::move(customization)};
  Result<AppCustomization> result = co_await usecase->call(std::move(params));
  if (!self || !result) co_return;
  auto stored = std::make_shared<const AppCustomization>(std::move(*result));
  publish(AppCustomizationInitial{std::move(stored), false});
}

std::optional<QList<int>> disabledFeatures(const AppCustomizationState& state) {
  const auto& current = std::get<AppCustomizationInitial>(state);
  if (!current.customization) return std::nullopt;
  return current.customization->disabledFeatures;
}
