#pragma once

#include <optional>

#include "core/common/model/user_model.h"
#include "features/customization/data/models/app_customization_model.h"

// What sign-in answers: the member and, when the service sends one, the app's customisation.
struct LoginModel {
  UserModel user;
  std::optional<AppCustomizationModel> customSettings;
};
