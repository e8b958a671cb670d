#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "features/customization/data/models/app_customization_model.h"

class PreferenceStore;

// The customisation kept across runs under "APP_CUSTOMIZATION"; sign-in stores its copy here too.
class AppCustomizationLocalDataSource {
 public:
  static inline const QString kAppCustomization = QStringLiteral("APP_CUSTOMIZATION");

  virtual ~AppCustomizationLocalDataSource() = default;

  // The stored copy; none when nothing was ever stored. Throws when the stored text is no
  // JSON or does not fit the cached form.
  virtual QCoro::Task<std::optional<AppCustomizationModel>> getCustomization() = 0;
  // Replaces the stored copy with the cached form of `customization` and gives it back;
  // a failure of the preference store reaches the caller unchanged.
  virtual QCoro::Task<AppCustomizationModel> setCustomization(AppCustomizationModel customization) = 0;
};

// The store over the app's preference store. Without a store of its own it looks up the
// app-wide one at every call, so any number of instances see the same copy.
class AppCustomizationLocalDataSourceImpl : public AppCustomizationLocalDataSource {
 public:
  explicit AppCustomizationLocalDataSourceImpl(std::shared_ptr<PreferenceStore> store = nullptr);

  QCoro::Task<std::optional<AppCustomizationModel>> getCustomization() override;
  QCoro::Task<AppCustomizationModel> setCustomization(AppCustomizationModel customization) override;

 private:
  std::shared_ptr<PreferenceStore> preferences() const;

  std::shared_ptr<PreferenceStore> store_;
};
