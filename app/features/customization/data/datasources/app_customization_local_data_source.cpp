/*
 * Keeps the customisation as JSON text under one preference key and announces each write. Reading
 * parses that text back into the model; writing saves it first, then signals the app-wide
 * notifier, through which the holder learns of copies it did not request.
 */
#include "features/customization/data/datasources/app_customization_local_data_source.h"

#include "core/di/service_locator.h"
#include "core/storage/preference_store.h"
#include "features/customization/domain/events/customization_stored.h"

CustomizationStored& CustomizationStored::instance() {
  static CustomizationStored notifier;
  return notifier;
}

AppCustomizationLocalDataSourceImpl::AppCustomizationLocalDataSourceImpl(std::shared_ptr<PreferenceStore> store)
    : store_(std::move(store)) {}

std::shared_ptr<PreferenceStore> AppCustomizationLocalDataSourceImpl::preferences() const {
  return store_ ? store_ : serviceLocator().get<PreferenceStore>();
}

QCoro::Task<std::optional<AppCustomizationModel>> AppCustomizationLocalDataSourceImpl::getCustomization() {
  const std::optional<QString> text = preferences()->getString(kAppCustomization);
  if (!text) co_return std::nullopt;
  const Json json = Json::parse(text->toStdString());
  co_return AppCustomizationModel::fromLocalJson(json);
}

QCoro::Task<AppCustomizationModel> AppCustomizationLocalDataSourceImpl::setCustomization(
    AppCustomizationModel customization) {
  preferences()->setString(kAppCustomization, QString::fromStdString(customization.toJson().dump()));
  // Emitted only after the write, so a store that throws announces nothing. Listeners get their
  // own shared copy of the entity part, independent of the model returned below.
  Q_EMIT CustomizationStored::instance().stored(std::make_shared<const AppCustomization>(customization));
  co_return customization;
}
