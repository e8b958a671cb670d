#pragma once

#include "core/json/json_reader.h"
#include "features/customization/domain/entities/app_customization.h"

// The customisation with its two JSON forms: the service's (disabled features as a quoted,
// bracketed text) and the cached one (disabled features as a list of integers).
struct AppCustomizationModel : AppCustomization {
  AppCustomizationModel() = default;
  explicit AppCustomizationModel(AppCustomization customization) : AppCustomization(std::move(customization)) {}

  // The service's `custom_settings` object; throws JsonError when it does not fit.
  static AppCustomizationModel fromJson(const Json& json);
  // The object that toJson wrote; throws JsonError when it does not fit.
  static AppCustomizationModel fromLocalJson(const Json& json);
  // The cached form: the eight keys in their fixed order.
  Json toJson() const;

  // The service's `disabled_features` text: empty gives no ids; otherwise single quotes become
  // double quotes and the text must be a JSON list of decimal texts. Throws JsonError.
  static QList<int> parseDisabledFeatures(const std::string& text);
};
